// What race files cost: a race of 200 competitors with every field filled,
// saved and loaded inside the program, and scored by each command-line mode
// as a whole process beside `cat` reading the same file (the least any
// program can cost to read it): the time and the peak memory of each run.
// And what a class table that is none of the program's files costs at
// start-up: halvex started in an 80x25 pseudo-terminal in a folder whose
// handicap.dat is one long line, until the notice that it cannot be read is
// complete.
//
//   bench_files path/to/halvex [runs]
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "full_race.h"
#include "platform/platform.h"
#include "program/command_line.h"

namespace {

// The command-line modes, each run as `halvex MODE RACE.HVX`.
const char* const modes[] = {"--csv", "--html", "--results", "--table", "--page"};
constexpr std::size_t modeCount = std::size(modes);

// A whole process's time (ms) and peak resident memory (kB) in each run.
struct ProcessFigures {
    std::vector<double> times;
    long peak = 0;               // the largest of the runs
    std::vector<double> inside;  // the same mode run inside this process
};

// The times taken inside the program, in ms, and the whole processes.
struct FileFigures {
    std::vector<double> saves, loads;
    ProcessFigures cat;
    ProcessFigures start;                         // halvex --version: the start alone
    ProcessFigures halvex[modeCount];             // in the order of modes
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
        if (!halvex::saveRace(file)) return false;
        figures.saves.push_back(bench::millisecondsSince(start));
        start = bench::Clock::now();
        if (!halvex::loadRace()) return false;
        figures.loads.push_back(bench::millisecondsSince(start));
    }
    return true;
}

// Each mode's own work without a process to start: the mode run inside this
// process, at least 100 times, with standard output to /dev/null. False
// when a run fails.
bool timeModesInside(const std::string& file, int runs, FileFigures& figures) {
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    bool scored = true;
    for (int i = 0; i < std::max(runs, 100) && scored; ++i) {
        for (std::size_t m = 0; m < modeCount && scored; ++m) {
            auto start = bench::Clock::now();
            scored = halvex::runCommandLine(modes[m], file) == 0 && std::fflush(stdout) == 0;
            figures.halvex[m].inside.push_back(bench::millisecondsSince(start));
        }
    }
    dup2(kept, STDOUT_FILENO);
    close(kept);
    return scored;
}

// Runs a command as the shell would, with standard output to /dev/null,
// and notes its time and its peak memory (as wait4 reports it). A failed
// command ends the benchmark, as its figure would mean nothing.
void runWhole(const std::vector<std::string>& command, ProcessFigures& figures) {
    long peak = 0;
    figures.times.push_back(bench::runProcess(command, &peak));
    figures.peak = std::max(figures.peak, peak);
}

// cat and then each mode in turn, round after round, so that whatever else
// the machine does falls on all of them alike.
void timeProcesses(const std::string& halvexPath, const std::string& file, int runs, FileFigures& figures) {
    for (int i = 0; i < runs; ++i) {
        runWhole({"/bin/cat", file}, figures.cat);
        runWhole({halvexPath, "--version"}, figures.start);
        for (std::size_t m = 0; m < modeCount; ++m) runWhole({halvexPath, modes[m], file}, figures.halvex[m]);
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

void report(const std::string& file, const FileFigures& figures, int runs) {
    std::printf("race of %d competitors, %ju bytes\n", halvex::maxCompetitors,
                static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
    std::printf("%-34s %9s %9s %9s\n", "", "median", "worst", "target");
    std::printf("%-34s %7.3f ms %6.3f ms %9s\n", "save inside the program", bench::median(figures.saves),
                bench::worst(figures.saves), "< 2 ms");
    std::printf("%-34s %7.3f ms %6.3f ms %9s\n", "load inside the program", bench::median(figures.loads),
                bench::worst(figures.loads), "< 2 ms");

    std::printf("\nwhole processes, median of %d      %9s %8s %11s %12s\n", runs, "time", "ratio", "peak memory",
                "inside");
    const double cat = bench::median(figures.cat.times);
    std::printf("%-34s %7.3f ms %8s %8ld kB\n", "cat RACE.HVX > /dev/null", cat, "", figures.cat.peak);
    const double start = bench::median(figures.start.times);
    std::printf("%-34s %7.3f ms %7.2fx %8ld kB\n", "halvex --version (its start alone)", start,
                cat > 0 ? start / cat : 0, figures.start.peak);
    for (std::size_t m = 0; m < modeCount; ++m) {
        const ProcessFigures& mode = figures.halvex[m];
        const double time = bench::median(mode.times);
        const double ratio = cat > 0 ? time / cat : 0;
        const std::string what = std::string("halvex ") + modes[m] + " RACE.HVX";
        // No target beside cat: most of a run is the start of a process
        // linked to shared libraries, which --version shows alone.
        std::printf("%-34s %7.3f ms %7.2fx %8ld kB %9.3f ms\n", what.c_str(), time, ratio, mode.peak,
                    bench::median(mode.inside));
    }
    std::printf("(inside: the mode's own work, run inside the driver without a process to start)\n");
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
    const std::string folder = bench::makeTempFolder("halvex-bench");
    if (folder.empty()) {
        std::perror("a temporary folder");
        return 1;
    }

    const std::string file = setUpRace(folder);
    FileFigures figures;
    if (!timeInsideProgram(file, runs, figures) || !timeModesInside(file, runs, figures)) return 1;
    timeProcesses(halvexPath, file, runs, figures);
    signal(SIGPIPE, SIG_IGN);
    figures.hugeTable = startsWithTable(halvexPath, folder + "/huge", hugeTableBytes);
    figures.tableAtLimit = startsWithTable(halvexPath, folder + "/limit", tableAtLimitBytes);
    if (figures.hugeTable.empty() || figures.tableAtLimit.empty()) {
        std::fprintf(stderr, "halvex never told that the class table cannot be read\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    report(file, figures, runs);
    std::filesystem::remove_all(folder);
    return 0;
}
