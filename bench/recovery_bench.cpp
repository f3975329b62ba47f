// What the recovery file costs with a race of 200 competitors, every field
// filled. (a) halvex idle at the competitor editor with that race loaded,
// beside halvex idle at the main menu of an empty race and the minimal
// clock program, all three at once, each in an 80x25 pseudo-terminal: the
// clock tick checks once a second whether the race has changed since it was
// last kept. (b) One recovery write after a change, inside the program,
// beside `cp` writing the same bytes as a whole process, and the check
// alone when nothing has changed. (c) A 1 minute countdown inside the
// program on the machine's clock, with a finish time corrected every
// second, so that every step's tick writes the recovery file to the disk:
// when each step reaches the screen, after its whole second.
//
//   bench_recovery path/to/halvex path/to/bench_minimal_clock [seconds]
//
// Every program runs in a folder of its own under one temporary folder,
// with XDG_STATE_HOME inside it; the folder is removed at the end.
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "files/recovery.h"
#include "full_race.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "program/main_loop.h"
#include "timing/countdown.h"
#include "ui/menu.h"

namespace {

using bench::Clock;
using bench::Program;
constexpr int writes = 100;

// ---- (b) one recovery write ------------------------------------------------

struct WriteFigures {
    std::vector<double> writes, checks, copies;
    std::size_t bytes = 0;
};

bool measureWrites(const std::string& folder, WriteFigures& figures) {
    using namespace halvex;
    setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
    resetRaceData();
    bench::fillRace();
    rememberRaceAsKept();
    const std::string file = recoveryFilePath();
    for (int i = 0; i < writes; ++i) {
        competitors[1 + i % maxCompetitors].finishTime += 1;  // a finish time corrected
        auto start = Clock::now();
        keepRecoveryFile();
        figures.writes.push_back(bench::millisecondsSince(start));
        if (bench::readFile(file) != raceFileText()) {
            std::fprintf(stderr, "the recovery file does not hold the race after write %d\n", i + 1);
            return false;
        }
    }
    for (int i = 0; i < writes; ++i) {
        auto start = Clock::now();
        keepRecoveryFile();
        figures.checks.push_back(bench::millisecondsSince(start));
    }
    figures.bytes = raceFileText().size();
    const std::string copy = folder + "/copy.HVX";
    for (int i = 0; i < writes; ++i) figures.copies.push_back(bench::runProcess({"/bin/cp", file, copy}));
    return true;
}

// ---- (c) a countdown with a change each second ----------------------------

// Stands in for the terminal while halvex's countdown menu runs inside the
// driver: it chooses the 1 minute countdown, corrects a finish time as each
// second begins, notes when each step is handed to it to be shown, and
// leaves the menu after zero.
class CountdownWithChanges : public halvex::Backend {
public:
    std::vector<double> stepsOffBy;  // ms from its whole second to being shown
    std::vector<double> afterSteps;  // ms from a step being shown to the next wait: the write
    int changes = 0;

    void present(const halvex::ScreenBuffer& buffer) override {
        const double now = halvex::clockSeconds();
        const std::string timeLeft = text(buffer, 12, 30, 15);
        const std::string reminder = text(buffer, 25, 1, 80);
        // A step shows another time left, or at its first second the
        // reminder; before that second the screen only opened.
        const bool step = counting && now >= firstStep && (timeLeft != shownLeft || reminder != shownReminder);
        shownLeft = timeLeft;
        shownReminder = reminder;
        if (!step) return;
        stepsOffBy.push_back((now - std::floor(now)) * 1000.0);
        shownAt = now;
        if (timeLeft == "Countdown  0:00") counting = false;
    }

    std::string readKey() override {
        using halvex::keyCodes;
        if (script < 4) {
            const std::string keys[] = {keyCodes.down, keyCodes.down, keyCodes.down, keyCodes.enter};
            if (script == 3) {
                counting = true;
                firstStep = std::ceil(halvex::clockSeconds());
            }
            return keys[script++];
        }
        if (script == 4 && halvex::countdownRunning == 0) {
            ++script;
            return keyCodes.escape;  // the menu again after zero: back out of it
        }
        return "";
    }

    void waitForInput(double seconds) override {
        if (shownAt > 0) {
            afterSteps.push_back((halvex::clockSeconds() - shownAt) * 1000.0);
            shownAt = 0;
        }
        // The terminal backend's wait, to the millisecond.
        poll(nullptr, 0, static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000.0)));
        const double now = halvex::clockSeconds();
        if (counting && now >= firstStep && std::floor(now) != lastChange) {
            lastChange = std::floor(now);
            halvex::competitors[1 + changes % halvex::maxCompetitors].finishTime += 1;
            ++changes;
        }
    }

private:
    static std::string text(const halvex::ScreenBuffer& buffer, int row, int column, int length) {
        std::string t;
        for (int c = column; c < column + length; ++c) t += static_cast<char>(buffer.cells[row - 1][c - 1].character);
        return t;
    }
    int script = 0;
    bool counting = false;
    double firstStep = 0;
    double lastChange = -1;
    double shownAt = 0;
    std::string shownLeft, shownReminder;
};

struct CountdownFigures {
    std::vector<double> stepsOffBy, afterSteps;
    int changes = 0;
};

bool measureCountdown(const std::string& folder, CountdownFigures& figures) {
    using namespace halvex;
    setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
    resetPlatformState();
    resetRaceData();
    installErrorTrap();
    bench::fillRace();
    rememberRaceAsKept();
    CountdownWithChanges terminal;
    setBackend(&terminal);
    installTick(programTick);
    loadMenu(countdownMenuTable);
    countdownMenu();
    setBackend(nullptr);
    resetPlatformState();
    installErrorTrap();
    figures.stepsOffBy = terminal.stepsOffBy;
    figures.afterSteps = terminal.afterSteps;
    figures.changes = terminal.changes;
    if (figures.stepsOffBy.size() != 61) {
        std::fprintf(stderr, "the countdown showed %zu steps, not 61\n", figures.stepsOffBy.size());
        return false;
    }
    return true;
}

// ---- (a) idle with the race loaded -----------------------------------------

// Each program starts in a folder of its own, with its state inside it.
Program program(const char* name, const std::string& path, const std::string& folder) {
    Program p;
    p.name = name;
    p.path = path;
    p.folder = folder;
    p.stateHome = folder + "/state";
    return p;
}

// Reads one program's output until the text has come (false after 5 s).
bool waitFor(Program& p, const std::string& text) {
    if (bench::pump({&p}, 5.0, nullptr, [&] { return p.seen.find(text) != std::string::npos; })) {
        p.seen.clear();
        return true;
    }
    std::fprintf(stderr, "%s never showed \"%s\"\n", p.name.c_str(), text.c_str());
    return false;
}

// The race goes in as the recovery file halvex finds at start-up; "y" loads
// it, and Down, Down, Enter open Edit Competitor Info at competitor 1. (Only
// what changed reaches the terminal: the question's "Load it again" takes
// the place of "Loading Handicap Data", whose first letters stay.)
bool driveToEditor(Program& p) {
    if (!waitFor(p, "it again? <Y/N>")) return false;
    bench::sendKeys(p, "y");
    if (!waitFor(p, "Quit Program")) return false;
    bench::sendKeys(p, "\x1bOB\x1bOB\r");
    return waitFor(p, "Helm Name Number 1 ");
}

// The three idle programs, each in a folder of its own under the run's
// folder, and what they cost.
struct IdleRun {
    Program editor, menu, minimal;
    std::vector<Program*> programs;  // in that order
    std::string loadedRace;          // the recovery file the editor's halvex finds
    bench::Stretch stretch;
    bool unchanged = false;  // the recovery file as it was loaded, at the end
};

// The programs' folders, and the loaded race written where the editor's
// halvex will look for a recovery file; false, said on stderr, when it
// cannot be.
bool setUpIdle(const std::string& halvexPath, const std::string& minimalPath, const std::string& folder, IdleRun& run) {
    run.editor = program("halvex, competitor editor", halvexPath, folder + "/editor");
    run.menu = program("halvex, main menu", halvexPath, folder + "/menu");
    run.minimal = program("minimal clock", minimalPath, folder + "/minimal");
    run.programs = {&run.editor, &run.menu, &run.minimal};
    for (const Program* p : run.programs) std::filesystem::create_directories(p->folder);

    setenv("XDG_STATE_HOME", (run.editor.folder + "/state").c_str(), 1);
    halvex::resetRaceData();
    bench::fillRace();
    if (halvex::makeFolder(halvex::stateFolder()) != 0 || !halvex::saveRace(halvex::recoveryFilePath())) {
        std::fprintf(stderr, "cannot write the race for the editor\n");
        return false;
    }
    run.loadedRace = bench::readFile(halvex::recoveryFilePath());
    return true;
}

// Starts the three programs, the editor's at competitor 1, and measures
// them idle once settled; then ends them. On a failure the programs started
// so far are ended.
bool measureIdle(IdleRun& run, double seconds) {
    auto failed = [&] {
        for (Program* p : run.programs) {
            if (p->pid > 0) bench::endProgram(*p);
        }
        return false;
    };
    if (!bench::launch(run.editor) || !driveToEditor(run.editor)) return failed();
    if (!bench::launch(run.menu) || !waitFor(run.menu, "Quit Program")) return failed();
    if (!bench::launch(run.minimal)) return failed();

    bench::pump(run.programs, 3.0);  // settle before measuring
    run.stretch = bench::measureStretch(run.programs, seconds);
    for (auto* p : run.programs) bench::endProgram(*p);
    // Nothing changed, so the race the editor loaded was never written again.
    // (Loaded, it became the editor's own recovery file, under its own name.)
    run.unchanged = true;
    for (const auto& entry : std::filesystem::directory_iterator(halvex::stateFolder())) {
        if (entry.path().extension() != ".HVX") continue;
        run.unchanged = run.unchanged && bench::readFile(entry.path().string()) == run.loadedRace;
    }
    return true;
}

// The tables; whether every target was met.
bool report(const IdleRun& run, const WriteFigures& figures, const CountdownFigures& countdown) {
    double cpu[3], wakeUps[3], bytes[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const bench::Rates& rates = run.stretch.rates[i];
        cpu[i] = rates.cpuPerMinute;
        wakeUps[i] = rates.wakeUpsPerSecond;
        bytes[i] = rates.bytesPerSecond;
    }

    std::printf("Race of %d competitors, every field filled: %zu bytes\n\n", halvex::maxCompetitors, figures.bytes);
    std::printf("(a) idle, %.0f s, 80x25, TERM=xterm-256color\n", run.stretch.seconds);
    std::printf("%-34s %12s %12s %12s\n", "", "editor", "main menu", "minimal");
    std::printf("%-34s %12.5f %12.5f %12.5f\n", "CPU seconds per minute", cpu[0], cpu[1], cpu[2]);
    std::printf("%-34s %12.2f %12.2f %12.2f\n", "voluntary wake-ups per second", wakeUps[0], wakeUps[1], wakeUps[2]);
    std::printf("%-34s %12.1f %12.1f %12.1f\n", "bytes to the terminal per second", bytes[0], bytes[1], bytes[2]);
    const double cpuRatio = cpu[1] > 0 ? cpu[0] / cpu[1] : 0;
    const double wakeRatio = wakeUps[1] > 0 ? wakeUps[0] / wakeUps[1] : 0;
    const bool idleMet = cpuRatio <= 1.2 && wakeRatio <= 1.2;
    std::printf("editor / main menu: CPU %.2f, wake-ups %.2f   within 1.2x: %s\n", cpuRatio, wakeRatio,
                idleMet ? "yes" : "NO");
    std::printf("editor / minimal:   CPU %.2f, wake-ups %.2f\n", cpu[2] > 0 ? cpu[0] / cpu[2] : 0,
                wakeUps[2] > 0 ? wakeUps[0] / wakeUps[2] : 0);
    if (!run.unchanged) std::printf("the recovery file was written while nothing changed\n");

    const bool medianMet = bench::median(figures.writes) < 2.0;
    const bool worstMet = bench::worst(figures.writes) < 2.0;
    const bool writeMet = medianMet && worstMet;
    std::printf("\n(b) recovery file, %d times          median      worst   target\n", writes);
    std::printf("%-34s %7.3f ms %7.3f ms   < 2 ms: median %s, worst %s\n", "one write after a change",
                bench::median(figures.writes), bench::worst(figures.writes), medianMet ? "yes" : "NO",
                worstMet ? "yes" : "NO");
    std::printf("%-34s %7.3f ms %7.3f ms\n", "the check alone, nothing changed", bench::median(figures.checks),
                bench::worst(figures.checks));
    std::printf("%-34s %7.3f ms\n", "cp of the same bytes (a process)", bench::median(figures.copies));

    const double worstStep = bench::worst(countdown.stepsOffBy);
    const bool stepsMet = worstStep <= 5.0;
    std::printf("\n(c) 1 minute countdown, %d changes    median      worst   target\n", countdown.changes);
    std::printf("%-34s %7.3f ms %7.3f ms   within 5 ms: %s\n", "step shown after its second",
                bench::median(countdown.stepsOffBy), worstStep, stepsMet ? "yes" : "NO");
    std::printf("%-34s %7.3f ms %7.3f ms\n", "the write after each step", bench::median(countdown.afterSteps),
                bench::worst(countdown.afterSteps));
    return idleMet && writeMet && stepsMet && run.unchanged;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock [seconds]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 3 ? std::atof(argv[3]) : 60.0;
    std::string halvexPath, minimalPath;
    if (!bench::wholePaths(argv[1], argv[2], halvexPath, minimalPath)) return 2;
    const std::string folder = bench::makeTempFolder("halvex-recovery-bench");
    if (folder.empty()) return 1;
    signal(SIGPIPE, SIG_IGN);
    halvex::installErrorTrap();

    WriteFigures figures;
    CountdownFigures countdown;
    IdleRun run;
    std::filesystem::create_directories(folder + "/write");
    std::filesystem::create_directories(folder + "/countdown");
    const bool measured = measureWrites(folder + "/write", figures) &&
                          measureCountdown(folder + "/countdown", countdown) &&
                          setUpIdle(halvexPath, minimalPath, folder, run) && measureIdle(run, seconds);
    std::filesystem::remove_all(folder);
    return measured && report(run, figures, countdown) ? 0 : 1;
}
