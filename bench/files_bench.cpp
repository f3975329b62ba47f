// What race files cost: a race of 200 competitors with every field filled,
// saved and loaded inside the program, and scored to CSV by the command
// line as a whole process beside `cat` reading the same file (the least any
// program can cost to read it).
//
//   bench_files path/to/halvex [runs]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "full_race.h"
#include "platform/platform.h"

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
    bench::fillRace();
    const std::string file = dataFileName(raceFileExtension);

    std::vector<double> saves, loads;
    for (int i = 0; i < std::max(runs, 100); ++i) {
        auto start = bench::Clock::now();
        if (!saveRace(file, flagFalse)) return 1;
        saves.push_back(bench::millisecondsSince(start));
        start = bench::Clock::now();
        if (!loadRace()) return 1;
        loads.push_back(bench::millisecondsSince(start));
    }

    std::vector<double> csv, cat;
    for (int i = 0; i < runs; ++i) {
        csv.push_back(bench::runProcess({halvex, "--csv", file}));
        cat.push_back(bench::runProcess({"/bin/cat", file}));
    }
    std::filesystem::remove_all(folder);

    std::printf("race of %d competitors, %ju bytes\n", maxCompetitors,
                static_cast<std::uintmax_t>(raceFileText().size()));
    std::printf("%-34s %9s %9s %9s\n", "", "median", "worst", "target");
    std::printf("%-34s %7.3f ms %6.3f ms %9s\n", "save inside the program", bench::median(saves),
                bench::worst(saves), "< 2 ms");
    std::printf("%-34s %7.3f ms %6.3f ms %9s\n", "load inside the program", bench::median(loads),
                bench::worst(loads), "< 2 ms");
    std::printf("%-34s %7.3f ms\n", "halvex --csv RACE.HVX > /dev/null", bench::median(csv));
    std::printf("%-34s %7.3f ms\n", "cat RACE.HVX > /dev/null", bench::median(cat));
    std::printf("%-34s %7.2f    %9s\n", "ratio", bench::median(csv) / bench::median(cat), "within 3x");
    return 0;
}
