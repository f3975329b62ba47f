// What the recovery file costs with a race of 200 competitors, every field
// filled. (a) halvex idle at the competitor editor with that race loaded,
// beside halvex idle at the main menu of an empty race and the minimal
// clock program, all three at once, each in an 80x25 pseudo-terminal: the
// clock tick checks once a second whether the race has changed since it was
// last kept. (b) One recovery write after a change, inside the program,
// beside `cp` writing the same bytes as a whole process, and the check
// alone when nothing has changed.
//
//   bench_recovery path/to/halvex path/to/bench_minimal_clock [seconds]
//
// Every program runs in a folder of its own under one temporary folder,
// with XDG_STATE_HOME inside it; the folder is removed at the end.
#include <signal.h>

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
#include "files/recovery.h"
#include "full_race.h"
#include "platform/platform.h"
#include "platform/program_files.h"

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
// it, and Down, Down, Enter open Edit Competitor Info at competitor 1.
bool driveToEditor(Program& p) {
    if (!waitFor(p, "Load it again")) return false;
    bench::sendKeys(p, "y");
    if (!waitFor(p, "Quit Program")) return false;
    bench::sendKeys(p, "\x1bOB\x1bOB\r");
    return waitFor(p, "Helm Name Number 1 ");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock [seconds]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 3 ? std::atof(argv[3]) : 60.0;
    const std::string halvexPath = bench::wholePath(argv[1]);
    const std::string minimalPath = bench::wholePath(argv[2]);
    if (halvexPath.empty() || minimalPath.empty()) {
        std::fprintf(stderr, "cannot find %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    const std::string folder = bench::makeTempFolder("/tmp/halvex-recovery-bench-XXXXXX");
    if (folder.empty()) return 1;
    signal(SIGPIPE, SIG_IGN);
    halvex::installErrorTrap();

    WriteFigures figures;
    std::filesystem::create_directories(folder + "/write");
    if (!measureWrites(folder + "/write", figures)) {
        std::filesystem::remove_all(folder);
        return 1;
    }

    Program editor = program("halvex, competitor editor", halvexPath, folder + "/editor");
    Program menu = program("halvex, main menu", halvexPath, folder + "/menu");
    Program minimal = program("minimal clock", minimalPath, folder + "/minimal");
    for (const Program* p : {&editor, &menu, &minimal}) std::filesystem::create_directories(p->folder);

    // The loaded race, written where the editor's halvex will look for a
    // recovery file.
    setenv("XDG_STATE_HOME", (editor.folder + "/state").c_str(), 1);
    halvex::resetRaceData();
    bench::fillRace();
    if (halvex::makeFolder(halvex::stateFolder()) != 0 || !halvex::saveRace(halvex::recoveryFilePath(), halvex::flagFalse)) {
        std::fprintf(stderr, "cannot write the race for the editor\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    const std::string loadedRace = bench::readFile(halvex::recoveryFilePath());

    // On a failure the programs started so far are ended and the folder goes.
    auto failed = [&] {
        for (Program* p : {&editor, &menu, &minimal}) {
            if (p->pid > 0) bench::endProgram(*p);
        }
        std::filesystem::remove_all(folder);
        return 1;
    };
    if (!bench::launch(editor) || !driveToEditor(editor)) return failed();
    if (!bench::launch(menu) || !waitFor(menu, "Quit Program")) return failed();
    if (!bench::launch(minimal)) return failed();

    std::vector<Program*> all = {&editor, &menu, &minimal};
    bench::pump(all, 3.0);  // settle before measuring
    bench::Sample before[3], after[3];
    for (int i = 0; i < 3; ++i) before[i] = bench::sample(*all[static_cast<std::size_t>(i)]);
    auto from = Clock::now();
    bench::pump(all, seconds);
    const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
    for (int i = 0; i < 3; ++i) after[i] = bench::sample(*all[static_cast<std::size_t>(i)]);
    for (auto* p : all) bench::endProgram(*p);
    // Nothing changed, so the race the editor loaded was never written again.
    // (Loaded, it became the editor's own recovery file, under its own name.)
    bool unchanged = true;
    for (const auto& entry : std::filesystem::directory_iterator(halvex::stateFolder())) {
        if (entry.path().extension() != ".HVX") continue;
        unchanged = unchanged && bench::readFile(entry.path().string()) == loadedRace;
    }
    std::filesystem::remove_all(folder);

    double cpu[3], wakeUps[3], bytes[3];
    for (int i = 0; i < 3; ++i) {
        const bench::Rates rates = bench::ratesBetween(before[i], after[i], elapsed);
        cpu[i] = rates.cpuPerMinute;
        wakeUps[i] = rates.wakeUpsPerSecond;
        bytes[i] = rates.bytesPerSecond;
    }

    std::printf("Race of %d competitors, every field filled: %zu bytes\n\n", halvex::maxCompetitors, figures.bytes);
    std::printf("(a) idle, %.0f s, 80x25, TERM=xterm-256color\n", elapsed);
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
    if (!unchanged) std::printf("the recovery file was written while nothing changed\n");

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
    return idleMet && writeMet && unchanged ? 0 : 1;
}
