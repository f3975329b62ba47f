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
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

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

// The two programs side by side, and what was found out about them.
struct IdleRun {
    bench::Program halvex, minimal;
    std::vector<bench::Program*> programs;  // halvex first
    std::string folder;
    FirstScreen first[2];
    bench::Stretch stretch;
    long long peak[2] = {-1, -1};  // resident memory, kB
};

// Both programs started in a new folder, where their own state (halvex's
// recovery file) stays too.
bool setUp(IdleRun& run) {
    run.halvex.name = "halvex";
    run.minimal.name = "minimal";
    run.programs = {&run.halvex, &run.minimal};
    run.folder = bench::shareNewFolder(run.programs, "halvex-bench");
    if (run.folder.empty()) return false;
    signal(SIGPIPE, SIG_IGN);
    return bench::launchAll(run.programs);
}

// Start-up, then a few seconds to settle, then the measured stretch; the
// first screens are noted whenever they come.
void measure(IdleRun& run, double seconds) {
    auto noteFirstScreen = [&](std::size_t i) {
        FirstScreen& first = run.first[i];
        if (!first.shown && firstScreenComplete(run.programs[i]->seen, i == 0)) {
            first.shown = true;
            first.afterMs = bench::millisecondsSince(run.programs[i]->started);
        }
    };
    bench::pump(run.programs, 3.0, noteFirstScreen);
    for (std::size_t i = 0; i < run.programs.size(); ++i) {
        if (!run.first[i].shown) {
            std::fprintf(stderr, "%s never showed its first screen\n", run.programs[i]->name.c_str());
        }
    }
    run.stretch = bench::measureStretch(run.programs, seconds, noteFirstScreen);
    run.peak[0] = bench::statusField(run.halvex.pid, "VmHWM:");
    run.peak[1] = bench::statusField(run.minimal.pid, "VmHWM:");
}

void report(const IdleRun& run) {
    const std::vector<bench::Rates>& rates = run.stretch.rates;
    std::printf("Idle at the main menu, %.0f s, 80x25, TERM=xterm-256color\n\n", run.stretch.seconds);
    bench::reportRatesAgainst(rates[0], rates[1], 1.2, 1.0, 1.2);
    // No target for memory: the shared C++ runtime and ncurses are mapped
    // whole, which is the accepted cost of linking them the ordinary way.
    bench::reportAgainst("peak resident memory (kB)", static_cast<double>(run.peak[0]),
                         static_cast<double>(run.peak[1]), "%.0f", 0);
    std::printf("%-34s %9.1f ms %9.1f ms            within 50 ms: %s\n", "first complete screen", run.first[0].afterMs,
                run.first[1].afterMs, run.first[0].shown && run.first[0].afterMs <= 50 ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock [seconds]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 3 ? std::atof(argv[3]) : 30.0;
    IdleRun run;
    if (!bench::wholePaths(argv[1], argv[2], run.halvex.path, run.minimal.path)) return 2;
    if (!setUp(run)) return 1;
    measure(run, seconds);
    report(run);
    return bench::endAllAndRemoveFolder(run.programs, run.folder) ? 0 : 1;
}
