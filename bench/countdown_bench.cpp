// What a running countdown costs and how punctual its steps are: halvex
// runs a 1 minute countdown in an 80x25 pseudo-terminal beside the minimal
// clock program, and the driver notes when each step's output arrives.
//
//   bench_countdown path/to/halvex path/to/bench_minimal_clock
//
// The countdown is started half-way through a second of the wall clock, so
// that its steps (start + 1 s, + 2 s, ...) and the clock's turns (whole
// seconds) reach the terminal half a second apart and cannot be mistaken
// for each other. A step's lateness is the arrival of its output minus the
// moment the key was sent plus its whole seconds; it includes the time
// halvex takes to read the key, so it is never flattering.
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

constexpr int countdownSeconds = 60;

// The wall clock, as the steps are whole seconds after a key sent half-way
// through one of its seconds.
double now() {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock\n", argv[0]);
        return 2;
    }
    bench::Program halvex, minimal;
    halvex.path = bench::wholePath(argv[1]);
    minimal.path = bench::wholePath(argv[2]);
    if (halvex.path.empty() || minimal.path.empty()) {
        std::fprintf(stderr, "cannot find %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    halvex.name = "halvex";
    halvex.arguments = {"--sound=off"};  // the screen is measured, not the sound device
    minimal.name = "minimal";
    std::vector<bench::Program*> programs = {&halvex, &minimal};
    // The programs' own state (halvex's recovery file, written when the
    // countdown sets the start time) stays in the folder.
    const std::string folder = bench::shareNewFolder(programs, "/tmp/halvex-bench-XXXXXX");
    if (folder.empty()) return 1;
    signal(SIGPIPE, SIG_IGN);
    if (!bench::launchAll(programs)) return 1;
    // The moments at which halvex's output came.
    std::vector<double> arrivals;
    auto noteArrival = [&](std::size_t i) {
        if (i == 0) arrivals.push_back(now());
    };
    auto pump = [&](double seconds) { bench::pump(programs, seconds, noteArrival); };
    const std::string down = "\033OB";  // the keypad mode halvex sets
    if (!bench::pump(programs, 5.0, noteArrival,
                     [&] { return halvex.seen.find("Quit Program") != std::string::npos; })) {
        std::fprintf(stderr, "halvex never showed its main menu\n");
        return 1;
    }
    pump(1.0);
    // The countdown menu, with the bar on the 1 minute countdown. Only what
    // changed reaches the terminal, so a settled screen is waited for
    // rather than a text.
    bench::sendKeys(halvex, down + down + down + down + "\r");
    pump(1.0);
    bench::sendKeys(halvex, down + down + down);
    pump(1.0);
    std::size_t mark = halvex.seen.size();
    // Half-way through a wall-clock second.
    double fraction = now() - std::floor(now());
    pump(fraction < 0.5 ? 0.5 - fraction : 1.5 - fraction);

    bench::Sample before[2] = {bench::sample(halvex), bench::sample(minimal)};
    std::size_t firstArrival = arrivals.size();
    double sent = now();
    bench::sendKeys(halvex, "\r");
    pump(countdownSeconds + 0.4);
    double elapsed = now() - sent;
    bench::Sample after[2] = {bench::sample(halvex), bench::sample(minimal)};
    if (halvex.seen.find("CountDown Timer", mark) == std::string::npos) {
        std::fprintf(stderr, "halvex never showed its countdown\n");
        return 1;
    }

    // Each step: the first output within 0.4 s after its moment.
    std::vector<double> lateness;
    int missing = 0;
    for (int k = 0; k <= countdownSeconds; ++k) {
        double moment = sent + k;
        double found = -1;
        for (std::size_t i = firstArrival; i < arrivals.size(); ++i) {
            double a = arrivals[i];
            if (a >= moment - 0.1 && a < moment + 0.4) {
                found = a - moment;
                break;
            }
        }
        if (found < -0.05) {
            ++missing;
        } else {
            lateness.push_back(found * 1000.0);
        }
    }
    double median = bench::median(lateness);
    double worst = bench::worst(lateness);

    bench::Rates rates[2] = {bench::ratesBetween(before[0], after[0], elapsed),
                             bench::ratesBetween(before[1], after[1], elapsed)};
    std::printf("A 1 minute countdown, 80x25, TERM=xterm-256color\n\n");
    std::printf("%-34s %9.1f ms\n", "step output after its mark, median", median);
    std::printf("%-34s %9.1f ms   within 20 ms: %s\n", "step output after its mark, worst", worst,
                worst <= 20.0 && missing == 0 ? "yes" : "NO");
    if (missing > 0) std::printf("%d of %d steps showed no output\n", missing, countdownSeconds + 1);
    std::printf("\n%-34s %12s %12s %8s\n", "", "halvex", "minimal", "ratio");
    bench::reportAgainst("CPU seconds per minute", rates[0].cpuPerMinute, rates[1].cpuPerMinute, "%.5f", 2.0);
    bench::reportAgainst("voluntary wake-ups per second", rates[0].wakeUpsPerSecond, rates[1].wakeUpsPerSecond,
                         "%.2f", 2.0);
    // No target for the bytes: the countdown on row 12 changes every second.
    bench::reportAgainst("bytes to the terminal per second", rates[0].bytesPerSecond, rates[1].bytesPerSecond,
                         "%.1f", 0);
    std::fflush(stdout);

    const bool clean = bench::endAllCleanly(programs);
    std::filesystem::remove_all(folder);
    return clean ? 0 : 1;
}
