// How fast halvex answers a key: from writing the key's bytes into its
// pseudo-terminal to the last byte of its answer, median over 50 keys, for
// Down in the main menu, F2 in the competitor editor (through records with
// every field filled), PgDn in the competitor picker and Space on the finish
// line (the key to the time shown in the list of finishes), beside the
// minimal program's answer to a key in the same run.
//
//   bench_key_answers path/to/halvex path/to/bench_minimal_key
//
// An answer has ended when nothing more has come for 40 ms. Keys go just
// after halvex's clock has ticked, so that the tick is never counted in.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using bench::Clock;
using bench::Program;
constexpr int keysPerFigure = 50;
constexpr double quietMs = 40;

// xterm's key sequences (TERM=xterm-256color, keypad mode).
const std::string down = "\x1bOB";
const std::string enter = "\r";
const std::string f1 = "\x1bOP";
const std::string f2 = "\x1bOQ";
const std::string f3 = "\x1bOR";
const std::string f4 = "\x1bOS";
const std::string f5 = "\x1b[15~";
const std::string pageDown = "\x1b[6~";
const std::string home = "\x1bOH";

// Reads until nothing has come for quiet ms (or the limit has passed);
// returns the bytes read and the time of the last one.
long long drain(const Program& p, double quiet, double limitMs, Clock::time_point& last) {
    const auto start = Clock::now();
    last = start;
    long long bytes = 0;
    char buffer[65536];
    for (;;) {
        const double sinceLast = bench::millisecondsSince(last);
        const double left = std::min(quiet - sinceLast, limitMs - bench::millisecondsSince(start));
        if (left <= 0) return bytes;
        struct pollfd in = {p.master, POLLIN, 0};
        if (poll(&in, 1, static_cast<int>(left) + 1) > 0) {
            ssize_t n = read(p.master, buffer, sizeof buffer);
            if (n <= 0) return bytes;
            bytes += n;
            last = Clock::now();
        }
    }
}

// Sends keys and lets the program finish its answer, unmeasured.
void settle(const Program& p, const std::string& keys) {
    Clock::time_point last;
    bench::sendKeys(p, keys);
    drain(p, 150, 5000, last);
}

// Waits for halvex's clock tick (the first output after an answer has been
// read whole), so that the key goes with a second to spare before the next.
void afterTick(const Program& p, bool ticks) {
    Clock::time_point last;
    if (ticks) {
        struct pollfd in = {p.master, POLLIN, 0};
        if (poll(&in, 1, 1100) <= 0) return;
    }
    drain(p, 30, 300, last);
}

struct Figure {
    double medianMs = 0;
    double medianBytes = 0;
};

// The mean of the middle two of an even count, as 50 keys have no middle one.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v[v.size() / 2] + v[(v.size() - 1) / 2]) / 2;
}

// Measures one key, with an unmeasured step before each one when given.
Figure measure(const Program& p, const std::string& key, bool ticks, const std::function<void(int)>& before = nullptr) {
    std::vector<double> times;
    std::vector<double> bytes;
    for (int i = 0; i < keysPerFigure; ++i) {
        if (before) before(i);
        afterTick(p, ticks);
        Clock::time_point last;
        const auto sent = Clock::now();
        bench::sendKeys(p, key);
        const long long n = drain(p, quietMs, 800, last);
        times.push_back(std::chrono::duration<double, std::milli>(last - sent).count());
        bytes.push_back(static_cast<double>(n));
    }
    return {median(times), median(bytes)};
}

std::string record(int n) {
    return "Helm Number " + std::to_string(n) + enter + "Crew Number " + std::to_string(n) + enter + "GBR " +
           std::to_string(1000 + n) + enter + "laser" + enter + enter + "123456" + enter + "3" + enter + "dnf";
}

// Every figure of the run: the minimal program's answer and halvex's.
struct KeyFigures {
    Figure minimalKey, menuDown, editorF2, pickerPgDn, finishLineSpace;
};

// The minimal program's answer to a key.
bool measureMinimal(Program& minimal, KeyFigures& figures) {
    if (!bench::launch(minimal)) {
        std::perror("forkpty");
        return false;
    }
    Clock::time_point last;
    drain(minimal, 300, 5000, last);
    figures.minimalKey = measure(minimal, down, false);
    bench::endProgram(minimal);
    return true;
}

// Fills 51 records in the competitor editor and comes back to the first,
// from the main menu with the bar on item 6.
void fillCompetitors(const Program& halvex) {
    for (int i = 0; i < 6; ++i) settle(halvex, down);  // item 3
    settle(halvex, enter);
    for (int n = 1; n <= keysPerFigure + 1; ++n) {
        settle(halvex, record(n));
        if (n <= keysPerFigure) settle(halvex, f2);
    }
    for (int n = 0; n < keysPerFigure; ++n) settle(halvex, f1);
}

// halvex's answers: Down in the main menu, F2 through the filled records,
// PgDn in the picker.
bool measureHalvex(Program& halvex, KeyFigures& figures) {
    if (!bench::launch(halvex)) {
        std::perror("forkpty");
        return false;
    }
    Clock::time_point last;
    drain(halvex, 300, 5000, last);
    figures.menuDown = measure(halvex, down, true);

    // Down went round the menu 50 times: the bar is back on item 6.
    fillCompetitors(halvex);
    figures.editorF2 = measure(halvex, f2, true);

    settle(halvex, f5);
    figures.pickerPgDn = measure(halvex, pageDown, true, [&](int i) {
        if (i > 0 && i % 10 == 0) settle(halvex, home);  // ten pages reach the last one
    });
    settle(halvex, std::string("\x1b"));

    // Each Space notes one more waiting finish, below the 51 boats' own.
    settle(halvex, f3);
    figures.finishLineSpace = measure(halvex, " ", true);
    settle(halvex, f4);
    settle(halvex, f4);
    bench::endProgram(halvex);
    return true;
}

// The table of answers, and whether each of halvex's is within its target,
// a ratio to the minimal program's answer.
bool report(const KeyFigures& figures) {
    const Figure& minimalKey = figures.minimalKey;
    std::printf("key answer, median of %d        time      bytes   ratio to minimal   target\n", keysPerFigure);
    std::printf("minimal program, a key       %7.3f ms %8.0f\n", minimalKey.medianMs, minimalKey.medianBytes);
    bool within = true;
    const struct {
        const char* name;
        Figure figure;
        double target;
    } rows[] = {{"Down in the main menu", figures.menuDown, 1.2},
                {"F2 in the competitor editor", figures.editorF2, 1.2},
                {"PgDn in the picker", figures.pickerPgDn, 1.2},
                {"Space on the finish line", figures.finishLineSpace, 1.2}};
    for (const auto& r : rows) {
        const double ratio = minimalKey.medianMs > 0 ? r.figure.medianMs / minimalKey.medianMs : 0;
        within = within && ratio <= r.target;
        std::printf("%-28s %7.3f ms %8.0f   %6.2f             within %.1fx%s\n", r.name, r.figure.medianMs,
                    r.figure.medianBytes, ratio, r.target, ratio <= r.target ? "" : "  MISSED");
    }
    return within;
}

}  // namespace

// The finish line lists its finishes in the order of their times of day:
// the programs run on a clock at six in the evening, whatever the hour
// here, so that each finish Space notes comes below the boats', who
// finished at 12:34:56, as it would in a race.
void keepTheAfternoon() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // A POSIX zone's hours are what is added to its time to make UTC.
    const int behind = ((utc.tm_hour - 18) % 24 + 24) % 24;
    setenv("TZ", ("BENCH" + std::to_string(behind)).c_str(), 1);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_key\n", argv[0]);
        return 2;
    }
    Program halvex, minimal;
    // The programs' own state (halvex's recovery file) stays in the folder.
    const std::string directory = bench::shareNewFolder({&halvex, &minimal}, "halvex-keys");
    if (directory.empty()) return 1;

    // The programs start in an empty directory, so their paths must not be
    // relative to this one.
    halvex.path = bench::wholePath(argv[1]);
    // Looked for only when halvex was found, so that errno still says why not.
    minimal.path = halvex.path.empty() ? std::string() : bench::wholePath(argv[2]);
    if (halvex.path.empty() || minimal.path.empty()) {
        std::perror("realpath");
        return 2;
    }
    keepTheAfternoon();
    KeyFigures figures;
    if (!measureMinimal(minimal, figures) || !measureHalvex(halvex, figures)) return 1;
    std::filesystem::remove_all(directory);
    return report(figures) ? 0 : 1;
}
