// What halvex costs while it sits at its main menu, against the minimal
// clock program: both run at once, each in an 80x25 pseudo-terminal, and
// the driver reads everything they write.
//
//   bench_idle path/to/halvex path/to/bench_minimal_clock [seconds]
//
// Reports CPU seconds per minute, voluntary context switches (wake-ups)
// per second, bytes written to the terminal per second, peak resident
// memory, and how long halvex takes to show the complete main menu.
#include <signal.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using bench::Clock;

// When a program's first complete screen went out, from its start.
struct FirstScreen {
    bool shown = false;
    double afterMs = -1;
};

// halvex's main menu is complete once its last item and then the box's
// bottom-right corner have gone out; the minimal program's screen once its
// clock has.
bool firstScreenComplete(const std::string& start, bool isHalvex) {
    if (!isHalvex) {
        for (std::size_t i = 0; i + 8 <= start.size(); ++i) {
            if (start[i + 2] == ':' && start[i + 5] == ':' && std::isdigit(static_cast<unsigned char>(start[i])) &&
                std::isdigit(static_cast<unsigned char>(start[i + 7]))) {
                return true;
            }
        }
        return false;
    }
    std::size_t item = start.find("Quit Program");
    return item != std::string::npos && start.find("\u2518", item) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock [seconds]\n", argv[0]);
        return 2;
    }
    double seconds = argc > 3 ? std::atof(argv[3]) : 30.0;
    bench::Program halvex, minimal;
    halvex.name = "halvex";
    minimal.name = "minimal";
    // The programs run in a folder of their own, so their paths must be whole.
    halvex.path = bench::wholePath(argv[1]);
    minimal.path = bench::wholePath(argv[2]);
    if (halvex.path.empty() || minimal.path.empty()) {
        std::fprintf(stderr, "cannot find %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    std::vector<bench::Program*> programs = {&halvex, &minimal};
    // The programs' own state (halvex's recovery file) stays in the folder.
    const std::string folder = bench::shareNewFolder(programs, "/tmp/halvex-bench-XXXXXX");
    if (folder.empty()) return 1;
    signal(SIGPIPE, SIG_IGN);
    if (!bench::launchAll(programs)) return 1;
    FirstScreen first[2];
    auto noteFirstScreen = [&](std::size_t i) {
        if (!first[i].shown && firstScreenComplete(programs[i]->seen, i == 0)) {
            first[i].shown = true;
            first[i].afterMs = bench::millisecondsSince(programs[i]->started);
        }
    };
    // Start-up, then a few seconds to settle before measuring.
    bench::pump(programs, 3.0, noteFirstScreen);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (!first[i].shown) std::fprintf(stderr, "%s never showed its first screen\n", programs[i]->name.c_str());
    }
    bench::Sample before[2] = {bench::sample(halvex), bench::sample(minimal)};
    auto from = Clock::now();
    bench::pump(programs, seconds, noteFirstScreen);
    double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
    bench::Sample after[2] = {bench::sample(halvex), bench::sample(minimal)};
    long long peak[2] = {bench::statusField(halvex.pid, "VmHWM:"), bench::statusField(minimal.pid, "VmHWM:")};
    bench::Rates rates[2] = {bench::ratesBetween(before[0], after[0], elapsed),
                             bench::ratesBetween(before[1], after[1], elapsed)};

    std::printf("Idle at the main menu, %.0f s, 80x25, TERM=xterm-256color\n\n", elapsed);
    std::printf("%-34s %12s %12s %8s\n", "", "halvex", "minimal", "ratio");
    bench::reportAgainst("CPU seconds per minute", rates[0].cpuPerMinute, rates[1].cpuPerMinute, "%.5f", 1.2);
    bench::reportAgainst("voluntary wake-ups per second", rates[0].wakeUpsPerSecond, rates[1].wakeUpsPerSecond,
                         "%.2f", 1.2);
    bench::reportAgainst("bytes to the terminal per second", rates[0].bytesPerSecond, rates[1].bytesPerSecond,
                         "%.1f", 1.2);
    bench::reportAgainst("peak resident memory (kB)", static_cast<double>(peak[0]), static_cast<double>(peak[1]),
                         "%.0f", 2.0);
    std::printf("%-34s %9.1f ms %9.1f ms            within 50 ms: %s\n", "first complete screen", first[0].afterMs,
                first[1].afterMs, first[0].shown && first[0].afterMs <= 50 ? "yes" : "NO");

    std::fflush(stdout);
    const bool clean = bench::endAllCleanly(programs);
    std::filesystem::remove_all(folder);
    return clean ? 0 : 1;
}
