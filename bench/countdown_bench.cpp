// What a running countdown costs and how punctual its steps are: four
// halvex, each in an 80x25 pseudo-terminal and a folder of its own, run a
// 1 minute countdown (or a 5 minute one, the start of a usual race, or the
// 1 minute sequences of a race of three fleets, one after another) at once,
// each started at another fraction of a wall-clock second, and the driver
// notes when each one's output arrives.
// Then four minimal clock programs run at once for as long, with nothing
// else of the benchmark's running: a program that wakes on a CPU another
// has woken on a millisecond before costs a third less, so the two kinds
// never run side by side.
//
//   bench_countdown path/to/halvex path/to/bench_minimal_clock [1|5|fleets]
//
// A countdown's steps fall on the whole seconds of the clock, from the
// first one after its key: a step is off by the time between its second
// and the first output of that halvex to arrive after it. That includes
// the pseudo-terminal carrying it and the driver reading four programs at
// once, so it is never flattering. A step that came between two turns of
// the clock would show as a second output within the second. A countdown's
// cost is taken from just before its key to just after its zero, and over
// the count alone, whose wake-ups are the clock's to match; what the key
// and zero (the start time written to the recovery file, flushed to the
// disk) add is told in wake-ups. With fleets, zero is the end of the
// sequence, a sequence's length after the last start; every start is a
// start time written to the recovery file too, so the second about each is
// left out of the count and told in wake-ups as zero's is. Set TMPDIR to
// run on another disk.
#include <signal.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"

namespace {

// The countdown run: its word on the command line, its length, how far
// below the countdown menu's first item (the time sheet) it is, and the
// fleets of the race it starts (0 for a race of one fleet).
struct CountdownKind {
    const char* word;
    int minutes;
    int itemsDown;
    int fleets;
};
constexpr CountdownKind countdownKinds[] = {{"1", 1, 3, 0}, {"5", 5, 2, 0}, {"fleets", 1, 3, 3}};
CountdownKind countdownKind = countdownKinds[0];
// From the key to zero: the one countdown, or every fleet's sequence and
// one more sequence's length after the last start, when the screen ends.
int countdownSeconds() { return 60 * countdownKind.minutes * (countdownKind.fleets + (countdownKind.fleets > 0)); }
constexpr const char* fleetsRaceName = "RACEDAY";
// The seconds after the first step at which the fleets start before zero,
// each a start time written to the recovery file and flushed to the disk.
std::vector<int> startsBeforeZero() {
    std::vector<int> starts;
    for (int k = 1; k <= countdownKind.fleets; ++k) {
        if (60 * countdownKind.minutes * k < countdownSeconds()) starts.push_back(60 * countdownKind.minutes * k);
    }
    return starts;
}
// Where in its second each countdown's key is sent.
constexpr double startFractions[] = {0.10, 0.35, 0.60, 0.85};
constexpr double stepLimitMs = 5.0;
constexpr double cpuLimit = 1.5;
constexpr double wakeUpLimit = 1.1;

// The wall clock, whose whole seconds halvex's clock turns on.
double now() {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// One halvex through its countdown, and a minimal program afterwards.
struct Countdown {
    bench::Program halvex, minimal;
    double fraction = 0;
    double sent = 0;  // when its key went, by the wall clock
    bool counting = false;
    std::vector<double> arrivals;  // its output from its key on, by the wall clock
    // From just before the key to just after zero, with the screen drawn
    // for the key and the recovery file written at zero...
    bench::Sample before, after;
    double seconds = 0;
    // ... and the count alone, from half a second after the first step to
    // half a second before zero, less the second about each start before
    // zero: the samples that begin and end each piece of it, in turn, and
    // when each was taken.
    std::vector<bench::Sample> countMarks;
    std::vector<double> countMarkTimes;
    bench::Rates minimalRates;
};

// What the count cost over its pieces (the even ones of the samples' gaps)
// or over the starts' seconds between them (the odd ones), and how long
// that took.
struct CountCost {
    bench::Sample spent;
    double seconds = 0;
};

CountCost countCost(const Countdown& c, std::size_t firstGap) {
    CountCost cost;
    for (std::size_t i = firstGap; i + 1 < c.countMarks.size(); i += 2) {
        cost.spent.cpuSeconds += c.countMarks[i + 1].cpuSeconds - c.countMarks[i].cpuSeconds;
        cost.spent.wakeUps += c.countMarks[i + 1].wakeUps - c.countMarks[i].wakeUps;
        cost.spent.bytes += c.countMarks[i + 1].bytes - c.countMarks[i].bytes;
        cost.seconds += c.countMarkTimes[i + 1] - c.countMarkTimes[i];
    }
    return cost;
}

struct CountdownRun {
    std::vector<Countdown> countdowns;
    std::vector<bench::Program*> programs;  // the countdowns' halvex
    std::vector<bench::Program*> minimals;
    std::string folder;
};

// Reads what the programs write until the wall clock reaches the moment,
// noting the arrivals of the counting halvex.
void pumpUntil(CountdownRun& run, double moment) {
    bench::pump(run.programs, std::max(0.0, moment - now()), [&run](std::size_t i) {
        if (i < run.countdowns.size() && run.countdowns[i].counting) run.countdowns[i].arrivals.push_back(now());
    });
}

// A race of fleets and no boats, saved in the folder by halvex's own
// writer, for halvex to load at its start.
bool saveFleetsRace(const std::string& folder) {
    using namespace halvex;
    resetRaceData();
    installErrorTrap();
    dataPath = folder + "/";
    raceFileName = fleetsRaceName;
    fleetCount = static_cast<std::int16_t>(countdownKind.fleets);
    for (int k = 1; k <= fleetCount; ++k) {
        fleets[k].name = "Fleet number " + std::to_string(k);
        fleets[k].classFlag = "Flag " + std::to_string(k);
    }
    return saveRace(dataFileName(raceFileExtension));
}

// Every program in a folder of its own under one new folder, where its
// state (halvex's recovery file, written when the countdown sets the start
// time) stays too.
bool setUp(CountdownRun& run, const std::string& halvexPath, const std::string& minimalPath) {
    run.folder = bench::makeTempFolder("halvex-bench");
    if (run.folder.empty()) return false;
    run.countdowns.resize(std::size(startFractions));
    for (std::size_t i = 0; i < run.countdowns.size(); ++i) {
        Countdown& c = run.countdowns[i];
        c.fraction = startFractions[i];
        c.halvex.name = "halvex " + std::to_string(i + 1);
        c.halvex.path = halvexPath;
        c.halvex.arguments = {"--sound=off"};  // the screen is measured, not the sound device
        if (countdownKind.fleets > 0) c.halvex.arguments.push_back(std::string(fleetsRaceName) + ".HVX");
        c.minimal.name = "minimal " + std::to_string(i + 1);
        c.minimal.path = minimalPath;
        c.halvex.folder = c.minimal.folder = run.folder + "/" + std::to_string(i + 1);
        c.halvex.stateHome = c.minimal.stateHome = c.halvex.folder + "/state";
        if (mkdir(c.halvex.folder.c_str(), 0700) != 0) return false;
        if (countdownKind.fleets > 0 && !saveFleetsRace(c.halvex.folder)) {
            std::fprintf(stderr, "the race of fleets could not be saved in %s\n", c.halvex.folder.c_str());
            return false;
        }
        run.programs.push_back(&c.halvex);
        run.minimals.push_back(&c.minimal);
    }
    signal(SIGPIPE, SIG_IGN);
    return bench::launchAll(run.programs);
}

// From the main menu to the countdown menu, with the bar on the countdown
// measured, in every halvex.
bool openCountdownMenus(CountdownRun& run) {
    const auto allAtMenu = [&] {
        for (const Countdown& c : run.countdowns) {
            if (c.halvex.seen.find("Quit Program") == std::string::npos) return false;
        }
        return true;
    };
    if (!bench::pump(run.programs, 5.0, nullptr, allAtMenu)) {
        std::fprintf(stderr, "halvex never showed its main menu\n");
        return false;
    }
    bench::pump(run.programs, 1.0);
    // Only what changed reaches the terminal, so a settled screen is waited
    // for rather than a text.
    const std::string down = "\033OB";  // the keypad mode halvex sets
    for (const Countdown& c : run.countdowns) bench::sendKeys(c.halvex, down + down + down + down + "\r");
    bench::pump(run.programs, 1.0);
    std::string toCountdown;
    for (int i = 0; i < countdownKind.itemsDown; ++i) toCountdown += down;
    for (const Countdown& c : run.countdowns) bench::sendKeys(c.halvex, toCountdown);
    bench::pump(run.programs, 1.0);
    return true;
}

// Each countdown started at its fraction of one wall-clock second, and the
// programs read until the last has passed its zero.
bool runCountdowns(CountdownRun& run) {
    const double base = std::floor(now()) + 1.0;
    for (Countdown& c : run.countdowns) {
        pumpUntil(run, base + c.fraction);
        c.before = bench::sample(c.halvex);
        c.sent = now();
        c.counting = true;
        c.arrivals.clear();
        bench::sendKeys(c.halvex, "\r");
    }
    // The samples of all the countdowns, in the order they fall due.
    struct Due {
        double moment;
        std::function<void()> take;
    };
    std::vector<Due> dues;
    for (Countdown& c : run.countdowns) {
        const double first = std::ceil(c.sent);
        std::vector<double> marks = {first + 0.5};
        for (int start : startsBeforeZero()) {
            marks.push_back(first + start - 0.5);
            marks.push_back(first + start + 0.5);
        }
        marks.push_back(first + countdownSeconds() - 0.5);
        c.countMarks.clear();
        c.countMarkTimes.clear();
        for (double moment : marks) {
            dues.push_back({moment, [&c] {
                                c.countMarks.push_back(bench::sample(c.halvex));
                                c.countMarkTimes.push_back(now());
                            }});
        }
        dues.push_back({first + countdownSeconds() + 0.4, [&c] {
                            c.after = bench::sample(c.halvex);
                            c.seconds = now() - c.sent;
                            c.counting = false;
                        }});
    }
    std::sort(dues.begin(), dues.end(), [](const Due& a, const Due& b) { return a.moment < b.moment; });
    for (const Due& due : dues) {
        pumpUntil(run, due.moment);
        due.take();
    }
    for (const Countdown& c : run.countdowns) {
        if (c.halvex.seen.find("CountDown Timer") == std::string::npos) {
            std::fprintf(stderr, "%s never showed its countdown\n", c.halvex.name.c_str());
            return false;
        }
    }
    return true;
}

// The halvex ended, then the minimal programs started, settled and measured
// for as long as a count; the minimal programs are left running.
bool runMinimals(CountdownRun& run) {
    const bool clean = bench::endAllCleanly(run.programs);
    for (bench::Program* p : run.programs) p->pid = -1;  // ended: never signalled again
    if (!clean || !bench::launchAll(run.minimals)) return false;
    bench::pump(run.minimals, 3.0);
    const bench::Stretch stretch = bench::measureStretch(run.minimals, countdownSeconds() - 1.0);
    for (std::size_t i = 0; i < run.countdowns.size(); ++i) run.countdowns[i].minimalRates = stretch.rates[i];
    return true;
}

// How far each step's output came from its second, in ms; how many steps
// showed none; and the most outputs that came within one second before
// zero (at zero the countdown menu follows the last step).
struct Punctuality {
    std::vector<double> offBy;
    int missing = 0;
    int mostOutputsInASecond = 0;
};

Punctuality punctuality(const Countdown& c) {
    Punctuality steps;
    const double first = std::ceil(c.sent);
    for (int k = 0; k <= countdownSeconds(); ++k) {
        const double second = first + k;
        int outputs = 0;
        double found = -1;
        for (double a : c.arrivals) {
            if (a < second - 0.1 || a >= second + 0.9) continue;
            ++outputs;
            if (found < 0) found = a - second;
        }
        if (k < countdownSeconds()) steps.mostOutputsInASecond = std::max(steps.mostOutputsInASecond, outputs);
        if (found < 0 || found >= 0.4) {
            ++steps.missing;
        } else {
            steps.offBy.push_back(std::fabs(found) * 1000.0);
        }
    }
    return steps;
}

// The table, one column a countdown with a minimal program; whether every
// target was met.
bool report(const CountdownRun& run) {
    if (countdownKind.fleets > 0) {
        std::printf("The %d minute sequences of %d fleets", countdownKind.minutes, countdownKind.fleets);
    } else {
        std::printf("A %d minute countdown", countdownKind.minutes);
    }
    std::printf(", 80x25, TERM=xterm-256color: %zu at once, then as many minimal clocks\n\n", run.countdowns.size());
    std::printf("%-36s", "key sent into its second at");
    for (const Countdown& c : run.countdowns) std::printf(" %8.2f s", c.fraction);
    std::printf("\n");

    bool met = true;
    const auto row = [&](const char* what, const std::function<double(const Countdown&)>& figure, const char* format,
                         double limit) {
        std::printf("%-36s", what);
        double most = 0;
        for (const Countdown& c : run.countdowns) {
            const double value = figure(c);
            most = std::max(most, value);
            char text[32];
            std::snprintf(text, sizeof text, format, value);
            std::printf(" %10s", text);
        }
        if (limit > 0) {
            std::printf("   within %g: %s", limit, most <= limit ? "yes" : "NO");
            met = met && most <= limit;
        }
        std::printf("\n");
    };
    std::vector<Punctuality> steps;
    for (const Countdown& c : run.countdowns) steps.push_back(punctuality(c));
    const auto stepsOf = [&](const Countdown& c) -> const Punctuality& {
        return steps[static_cast<std::size_t>(&c - run.countdowns.data())];
    };

    // clang-format off
    row("step off its second, median (ms)", [&](const Countdown& c) { return bench::median(stepsOf(c).offBy); },
        "%.2f", 0);
    row("step off its second, worst (ms)", [&](const Countdown& c) { return bench::worst(stepsOf(c).offBy); },
        "%.2f", stepLimitMs);
    row("steps with no output", [&](const Countdown& c) { return stepsOf(c).missing; }, "%.0f", 0);
    row("most outputs within a second", [&](const Countdown& c) { return stepsOf(c).mostOutputsInASecond; },
        "%.0f", 0);
    for (const Punctuality& p : steps) met = met && p.missing == 0;

    // Both stretches of each countdown: halvex's rates, and a minimal
    // program's.
    using Rates = std::pair<bench::Rates, bench::Rates>;
    const auto whole = [](const Countdown& c) -> Rates {
        return {bench::ratesBetween(c.before, c.after, c.seconds), c.minimalRates};
    };
    const auto count = [](const Countdown& c) -> Rates {
        const CountCost cost = countCost(c, 0);
        return {bench::ratesBetween(bench::Sample{}, cost.spent, cost.seconds), c.minimalRates};
    };
    // The count is what the clock's turns pay for; the whole stretch adds
    // the key and, at zero, the start time written to the recovery file
    // and flushed to the disk, which no clock does (told in wake-ups below).
    struct Stretch {
        const char* title;
        std::function<Rates(const Countdown&)> rates;
        double wakeUpTarget;
    };
    const auto startsCounted = static_cast<int>(startsBeforeZero().size());
    const std::string countTitle = "the count alone, " + std::to_string(countdownSeconds() - 1 - startsCounted) + " s" +
                                   (startsCounted > 0 ? ", the starts' seconds left out:" : ":");
    const Stretch stretches[] = {{"from the key to just after zero:", whole, 0}, {countTitle.c_str(), count, wakeUpLimit}};
    for (const auto& stretch : stretches) {
        std::printf("%s\n", stretch.title);
        const auto& rates = stretch.rates;
        row("  CPU seconds per minute", [&](const Countdown& c) { return rates(c).first.cpuPerMinute; }, "%.5f", 0);
        row("  a minimal clock", [&](const Countdown& c) { return rates(c).second.cpuPerMinute; },
            "%.5f", 0);
        row("  ratio", [&](const Countdown& c) { return rates(c).first.cpuPerMinute / rates(c).second.cpuPerMinute; },
            "%.2f", cpuLimit);
        row("  voluntary wake-ups per second", [&](const Countdown& c) { return rates(c).first.wakeUpsPerSecond; },
            "%.2f", 0);
        row("  a minimal clock", [&](const Countdown& c) { return rates(c).second.wakeUpsPerSecond; },
            "%.2f", 0);
        row("  ratio",
            [&](const Countdown& c) { return rates(c).first.wakeUpsPerSecond / rates(c).second.wakeUpsPerSecond; },
            "%.2f", stretch.wakeUpTarget);
    }
    // Where the whole stretch's wake-ups beyond the count come: at the key,
    // and in the last second, with zero's step, the countdown menu and the
    // recovery write.
    row("wake-ups from the key to the count", [](const Countdown& c) {
        return static_cast<double>(c.countMarks.front().wakeUps - c.before.wakeUps);
    }, "%.0f", 0);
    row("  a minimal clock as long", [](const Countdown& c) {
        return c.minimalRates.wakeUpsPerSecond * (std::ceil(c.sent) + 0.5 - c.sent);
    }, "%.1f", 0);
    row("wake-ups in the last second, at zero", [](const Countdown& c) {
        return static_cast<double>(c.after.wakeUps - c.countMarks.back().wakeUps);
    }, "%.0f", 0);
    row("  a minimal clock as long", [](const Countdown& c) { return c.minimalRates.wakeUpsPerSecond * 0.9; },
        "%.1f", 0);
    if (startsCounted > 0) {
        row("wake-ups in the starts' seconds", [](const Countdown& c) {
            return static_cast<double>(countCost(c, 1).spent.wakeUps);
        }, "%.0f", 0);
        row("  a minimal clock as long", [](const Countdown& c) {
            return c.minimalRates.wakeUpsPerSecond * countCost(c, 1).seconds;
        }, "%.1f", 0);
    }
    // No target for the bytes: the countdown on row 12 changes every second.
    row("bytes to the terminal per second", [&](const Countdown& c) { return whole(c).first.bytesPerSecond; },
        "%.1f", 0);
    row("  a minimal clock", [&](const Countdown& c) { return whole(c).second.bytesPerSecond; },
        "%.1f", 0);
    // clang-format on
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    const auto usage = [&] {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock [1|5|fleets]\n", argv[0]);
        return 2;
    };
    if (argc < 3 || argc > 4) return usage();
    if (argc == 4) {
        const std::string word = argv[3];
        bool known = false;
        for (const CountdownKind& kind : countdownKinds) {
            if (word == kind.word) {
                countdownKind = kind;
                known = true;
            }
        }
        if (!known) return usage();
    }
    std::string halvexPath, minimalPath;
    if (!bench::wholePaths(argv[1], argv[2], halvexPath, minimalPath)) return 2;
    CountdownRun run;
    if (!setUp(run, halvexPath, minimalPath) || !openCountdownMenus(run) || !runCountdowns(run) || !runMinimals(run)) {
        // Only the programs still running are ended.
        for (bench::Program* p : run.programs) {
            if (p->pid > 0) bench::endProgram(*p);
        }
        for (bench::Program* p : run.minimals) {
            if (p->pid > 0) bench::endProgram(*p);
        }
        if (!run.folder.empty()) std::filesystem::remove_all(run.folder);
        return 1;
    }
    const bool met = report(run);
    return bench::endAllAndRemoveFolder(run.minimals, run.folder) && met ? 0 : 1;
}
