// What race files cost: a race of 200 competitors with every field filled,
// saved and loaded inside the program, and scored to CSV by the command
// line as a whole process beside `cat` reading the same file (the least any
// program can cost to read it).
//
//   bench_files path/to/halvex [runs]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

void fillRace() {
    using namespace halvex;
    raceName = "Autumn Series Race 7 Fleet";
    raceDate = "22 December 2026";
    raceOfficer = "Margaret Featherstone";
    startTime = 39600.0f;
    for (int k = 1; k <= maxCompetitors; ++k) {
        Competitor& c = competitors[k];
        c.helm = "Helm Name Number " + std::to_string(k);
        c.crew = "Crew Name Number " + std::to_string(k);
        c.sailNo = "GBR" + std::to_string(100000 + k);
        c.boatClass = "CLASS " + std::to_string(k % 40);
        c.handicap = static_cast<std::int16_t>(800 + k * 3);
        c.finishTime = 39600 + 3000 + k * 17;
        c.laps = static_cast<std::int16_t>(3 + k % 2);
        c.resultCode = k % 25 == 0 ? "DNF" : "";
    }
}

// Runs a command with standard output to /dev/null; milliseconds taken.
double runProcess(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    double taken = millisecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", command[0].c_str());
        std::exit(1);
    }
    return taken;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s path/to/halvex [runs]\n", argv[0]);
        return 2;
    }
    const std::string halvex = std::filesystem::absolute(argv[1]).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    const std::string folder = std::filesystem::temp_directory_path() / ("halvex-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    using namespace halvex;
    resetRaceData();
    installErrorTrap();
    dataPath = folder + "/";
    raceFileName = "BENCH";
    fillRace();
    const std::string file = dataFileName(raceFileExtension);

    std::vector<double> saves, loads;
    for (int i = 0; i < std::max(runs, 100); ++i) {
        auto start = Clock::now();
        if (!saveRace(file, flagFalse)) return 1;
        saves.push_back(millisecondsSince(start));
        start = Clock::now();
        if (!loadRace()) return 1;
        loads.push_back(millisecondsSince(start));
    }

    std::vector<double> csv, cat;
    for (int i = 0; i < runs; ++i) {
        csv.push_back(runProcess({halvex, "--csv", file}));
        cat.push_back(runProcess({"/bin/cat", file}));
    }
    std::filesystem::remove_all(folder);

    std::printf("race of %d competitors, %ju bytes\n", maxCompetitors,
                static_cast<std::uintmax_t>(raceFileText().size()));
    std::printf("%-34s %9s %9s %9s\n", "", "median", "worst", "target");
    std::printf("%-34s %7.3f ms %6.3f ms %9s\n", "save inside the program", median(saves), worst(saves), "< 2 ms");
    std::printf("%-34s %7.3f ms %6.3f ms %9s\n", "load inside the program", median(loads), worst(loads), "< 2 ms");
    std::printf("%-34s %7.3f ms\n", "halvex --csv RACE.HVX > /dev/null", median(csv));
    std::printf("%-34s %7.3f ms\n", "cat RACE.HVX > /dev/null", median(cat));
    std::printf("%-34s %7.2f    %9s\n", "ratio", median(csv) / median(cat), "within 3x");
    return 0;
}
