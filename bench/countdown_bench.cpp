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
#include <functional>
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

// halvex through its countdown beside the minimal program, and when
// halvex's output came.
struct CountdownRun {
    bench::Program halvex, minimal;
    std::vector<bench::Program*> programs;  // halvex first
    std::string folder;
    std::vector<double> arrivals;  // by the wall clock
    std::size_t firstArrival = 0;  // the first of them after the key was sent
    double sent = 0;               // when the key that starts the count went
    bench::Stretch stretch;
};

// Notes the moments at which halvex's output comes, as it is read.
std::function<void(std::size_t)> noteArrivals(CountdownRun& run) {
    return [&run](std::size_t i) {
        if (i == 0) run.arrivals.push_back(now());
    };
}

// Reads what the programs write, as bench::pump, noting halvex's arrivals.
bool pump(CountdownRun& run, double seconds, const std::function<bool()>& done = nullptr) {
    return bench::pump(run.programs, seconds, noteArrivals(run), done);
}

// Both programs started in a new folder, where their own state (halvex's
// recovery file, written when the countdown sets the start time) stays too.
bool setUp(CountdownRun& run) {
    run.halvex.name = "halvex";
    run.halvex.arguments = {"--sound=off"};  // the screen is measured, not the sound device
    run.minimal.name = "minimal";
    run.programs = {&run.halvex, &run.minimal};
    run.folder = bench::shareNewFolder(run.programs, "/tmp/halvex-bench-XXXXXX");
    if (run.folder.empty()) return false;
    signal(SIGPIPE, SIG_IGN);
    return bench::launchAll(run.programs);
}

// From the main menu to the countdown menu, with the bar on the 1 minute
// countdown.
bool openCountdownMenu(CountdownRun& run) {
    bench::Program& halvex = run.halvex;
    const std::string down = "\033OB";  // the keypad mode halvex sets
    if (!pump(run, 5.0, [&] { return halvex.seen.find("Quit Program") != std::string::npos; })) {
        std::fprintf(stderr, "halvex never showed its main menu\n");
        return false;
    }
    pump(run, 1.0);
    // Only what changed reaches the terminal, so a settled screen is waited
    // for rather than a text.
    bench::sendKeys(halvex, down + down + down + down + "\r");
    pump(run, 1.0);
    bench::sendKeys(halvex, down + down + down);
    pump(run, 1.0);
    return true;
}

// The countdown started half-way through a wall-clock second, and read to
// its end as the measured stretch.
bool runCountdown(CountdownRun& run) {
    bench::Program& halvex = run.halvex;
    const std::size_t mark = halvex.seen.size();
    double fraction = now() - std::floor(now());
    pump(run, fraction < 0.5 ? 0.5 - fraction : 1.5 - fraction);

    run.stretch = bench::measureStretch(run.programs, countdownSeconds + 0.4, noteArrivals(run), [&] {
        run.firstArrival = run.arrivals.size();
        run.sent = now();
        bench::sendKeys(halvex, "\r");
    });
    if (halvex.seen.find("CountDown Timer", mark) == std::string::npos) {
        std::fprintf(stderr, "halvex never showed its countdown\n");
        return false;
    }
    return true;
}

// How late each step's output came, in ms, and how many steps showed none.
struct Punctuality {
    std::vector<double> lateness;
    int missing = 0;
};

// Each step: the first output within 0.4 s after its moment.
Punctuality punctuality(const CountdownRun& run) {
    Punctuality steps;
    for (int k = 0; k <= countdownSeconds; ++k) {
        double moment = run.sent + k;
        double found = -1;
        for (std::size_t i = run.firstArrival; i < run.arrivals.size(); ++i) {
            double a = run.arrivals[i];
            if (a >= moment - 0.1 && a < moment + 0.4) {
                found = a - moment;
                break;
            }
        }
        if (found < -0.05) {
            ++steps.missing;
        } else {
            steps.lateness.push_back(found * 1000.0);
        }
    }
    return steps;
}

void report(const CountdownRun& run, const Punctuality& steps) {
    double median = bench::median(steps.lateness);
    double worst = bench::worst(steps.lateness);
    std::printf("A 1 minute countdown, 80x25, TERM=xterm-256color\n\n");
    std::printf("%-34s %9.1f ms\n", "step output after its mark, median", median);
    std::printf("%-34s %9.1f ms   within 20 ms: %s\n", "step output after its mark, worst", worst,
                worst <= 20.0 && steps.missing == 0 ? "yes" : "NO");
    if (steps.missing > 0) std::printf("%d of %d steps showed no output\n", steps.missing, countdownSeconds + 1);
    std::printf("\n");
    // No target for the bytes: the countdown on row 12 changes every second.
    bench::reportRatesAgainst(run.stretch.rates[0], run.stretch.rates[1], 2.0, 2.0, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock\n", argv[0]);
        return 2;
    }
    CountdownRun run;
    if (!bench::wholePaths(argv[1], argv[2], run.halvex.path, run.minimal.path)) return 2;
    if (!setUp(run) || !openCountdownMenu(run) || !runCountdown(run)) return 1;
    report(run, punctuality(run));
    return bench::endAllAndRemoveFolder(run.programs, run.folder) ? 0 : 1;
}
