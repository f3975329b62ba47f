// What race files cost: a race of 200 competitors with every field filled,
// saved and loaded inside the program, and scored to CSV by the command
// line as a whole process beside `cat` reading the same file (the least any
// program can cost to read it). And what a class table that is none of the
// program's files costs at start-up: halvex started in an 80x25
// pseudo-terminal in a folder whose handicap.dat is one long line, until
// the notice that it cannot be read is complete.
//
//   bench_files path/to/halvex [runs]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "full_race.h"
#include "platform/platform.h"

namespace {

// The times taken, in ms.
struct FileFigures {
    std::vector<double> saves, loads;  // inside the program
    std::vector<double> csv, cat;      // whole processes
    std::vector<double> hugeTable, tableAtLimit;  // start-up to the complete notice
};

// A class table of one line: 8 MiB, far past the largest file the program
// reads; and one byte short of that largest size, so that it is read whole
// and refused at its line.
constexpr std::size_t hugeTableBytes = 8 * 1024 * 1024;
constexpr std::size_t tableAtLimitBytes = 512 * 1024 - 1;
constexpr int startRuns = 10;

// The full race in halvex's data, to be kept as BENCH in the folder; the
// race file's name.
std::string setUpRace(const std::string& folder) {
    using namespace halvex;
    resetRaceData();
    installErrorTrap();
    dataPath = folder + "/";
    raceFileName = "BENCH";
    bench::fillRace();
    return dataFileName(raceFileExtension);
}

// Saves and loads inside the program, at least 100 of each; false when one
// fails.
bool timeInsideProgram(const std::string& file, int runs, FileFigures& figures) {
    for (int i = 0; i < std::max(runs, 100); ++i) {
        auto start = bench::Clock::now();
        if (!halvex::saveRace(file, halvex::flagFalse)) return false;
        figures.saves.push_back(bench::millisecondsSince(start));
        start = bench::Clock::now();
        if (!halvex::loadRace()) return false;
        figures.loads.push_back(bench::millisecondsSince(start));
    }
    return true;
}

// halvex --csv and cat, each on the same file as a whole process.
void timeProcesses(const std::string& halvexPath, const std::string& file, int runs, FileFigures& figures) {
    for (int i = 0; i < runs; ++i) {
        figures.csv.push_back(bench::runProcess({halvexPath, "--csv", file}));
        figures.cat.push_back(bench::runProcess({"/bin/cat", file}));
    }
}

// halvex started in the folder, whose handicap.dat is one line of the given
// length with its line end, until the notice about it is complete (its
// last line and the box's bottom-right corner have gone out); the ms taken
// each time, or none when the notice never came.
std::vector<double> startsWithTable(const std::string& halvexPath, const std::string& folder, std::size_t bytes) {
    std::filesystem::create_directories(folder);
    {
        std::ofstream table(folder + "/handicap.dat", std::ios::binary);
        table << std::string(bytes - 2, 'A') << "\r\n";
    }
    std::vector<double> times;
    for (int i = 0; i < startRuns; ++i) {
        bench::Program halvex;
        halvex.name = "halvex";
        halvex.path = halvexPath;
        halvex.folder = folder;
        halvex.stateHome = folder + "/state";
        if (!bench::launch(halvex)) return {};
        const bool shown = bench::pump({&halvex}, 5.0, nullptr, [&] {
            const std::size_t last = halvex.seen.find("Press any key.");
            return last != std::string::npos && halvex.seen.find("\u2518", last) != std::string::npos;
        });
        if (shown) times.push_back(bench::millisecondsSince(halvex.started));
        bench::endProgram(halvex);
        if (!shown) return {};
    }
    return times;
}

void report(const FileFigures& figures) {
    std::printf("race of %d competitors, %ju bytes\n", halvex::maxCompetitors,
                static_cast<std::uintmax_t>(halvex::raceFileText().size()));
    std::printf("%-34s %9s %9s %9s\n", "", "median", "worst", "target");
    std::printf("%-34s %7.3f ms %6.3f ms %9s\n", "save inside the program", bench::median(figures.saves),
                bench::worst(figures.saves), "< 2 ms");
    std::printf("%-34s %7.3f ms %6.3f ms %9s\n", "load inside the program", bench::median(figures.loads),
                bench::worst(figures.loads), "< 2 ms");
    std::printf("%-34s %7.3f ms\n", "halvex --csv RACE.HVX > /dev/null", bench::median(figures.csv));
    std::printf("%-34s %7.3f ms\n", "cat RACE.HVX > /dev/null", bench::median(figures.cat));
    std::printf("%-34s %7.2f    %9s\n", "ratio", bench::median(figures.csv) / bench::median(figures.cat),
                "within 3x");
    std::printf("\nstart-up to the notice, %d starts     median     worst\n", startRuns);
    std::printf("%-34s %7.3f ms %6.3f ms\n", "class table of one 8 MiB line", bench::median(figures.hugeTable),
                bench::worst(figures.hugeTable));
    std::printf("%-34s %7.3f ms %6.3f ms\n", "class table of one 512 KiB line", bench::median(figures.tableAtLimit),
                bench::worst(figures.tableAtLimit));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s path/to/halvex [runs]\n", argv[0]);
        return 2;
    }
    const std::string halvexPath = std::filesystem::absolute(argv[1]).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    const std::string folder = std::filesystem::temp_directory_path() / ("halvex-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    const std::string file = setUpRace(folder);
    FileFigures figures;
    if (!timeInsideProgram(file, runs, figures)) return 1;
    timeProcesses(halvexPath, file, runs, figures);
    signal(SIGPIPE, SIG_IGN);
    figures.hugeTable = startsWithTable(halvexPath, folder + "/huge", hugeTableBytes);
    figures.tableAtLimit = startsWithTable(halvexPath, folder + "/limit", tableAtLimitBytes);
    std::filesystem::remove_all(folder);
    if (figures.hugeTable.empty() || figures.tableAtLimit.empty()) {
        std::fprintf(stderr, "halvex never told that the class table cannot be read\n");
        return 1;
    }
    report(figures);
    return 0;
}
