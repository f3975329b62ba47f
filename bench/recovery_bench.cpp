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
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "files/recovery.h"
#include "platform/platform.h"
#include "platform/state_files.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int writes = 100;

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

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- (b) one recovery write ------------------------------------------------

struct WriteFigures {
    std::vector<double> writes, checks, copies;
    std::size_t bytes = 0;
};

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

bool measureWrites(const std::string& folder, WriteFigures& figures) {
    using namespace halvex;
    setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
    resetRaceData();
    fillRace();
    rememberRaceAsKept();
    const std::string file = recoveryFilePath();
    for (int i = 0; i < writes; ++i) {
        competitors[1 + i % maxCompetitors].finishTime += 1;  // a finish time corrected
        auto start = Clock::now();
        keepRecoveryFile();
        figures.writes.push_back(millisecondsSince(start));
        if (readFile(file) != raceFileText()) {
            std::fprintf(stderr, "the recovery file does not hold the race after write %d\n", i + 1);
            return false;
        }
    }
    for (int i = 0; i < writes; ++i) {
        auto start = Clock::now();
        keepRecoveryFile();
        figures.checks.push_back(millisecondsSince(start));
    }
    figures.bytes = raceFileText().size();
    const std::string copy = folder + "/copy.HVX";
    for (int i = 0; i < writes; ++i) figures.copies.push_back(runProcess({"/bin/cp", file, copy}));
    return true;
}

// ---- (a) idle with the race loaded -----------------------------------------

struct Program {
    const char* name = "";
    std::string path;
    std::string folder;  // start directory; XDG_STATE_HOME is its "state"
    pid_t pid = -1;
    int master = -1;
    long long bytes = 0;
    std::string seen;  // output kept while start-up is driven
};

Program program(const char* name, const std::string& path, const std::string& folder) {
    Program p;
    p.name = name;
    p.path = path;
    p.folder = folder;
    return p;
}

struct Sample {
    double cpuSeconds = 0;
    long long wakeUps = 0;
    long long bytes = 0;
};

long long statusField(pid_t pid, const char* name) {
    std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name, 0) == 0) return std::atoll(line.c_str() + std::strlen(name));
    }
    return -1;
}

// CPU time in seconds: the scheduler's nanosecond count where the kernel
// keeps one, else utime + stime in clock ticks.
double cpuSeconds(pid_t pid) {
    std::string schedstat = readFile("/proc/" + std::to_string(pid) + "/schedstat");
    if (!schedstat.empty()) return std::atof(schedstat.c_str()) / 1e9;
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::atoll(field.c_str());
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Sample sample(const Program& p) {
    return {cpuSeconds(p.pid), statusField(p.pid, "voluntary_ctxt_switches:"), p.bytes};
}

bool launch(Program& p) {
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    p.pid = forkpty(&p.master, nullptr, nullptr, &size);
    if (p.pid < 0) return false;
    if (p.pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("XDG_STATE_HOME", (p.folder + "/state").c_str(), 1);
        if (chdir(p.folder.c_str()) != 0) _exit(126);
        execl(p.path.c_str(), p.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return true;
}

// Reads what the programs have written, for up to the given time.
void pump(std::vector<Program*>& programs, double seconds) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    char buffer[65536];
    while (Clock::now() < until) {
        std::vector<pollfd> fds;
        for (auto* p : programs) fds.push_back({p->master, POLLIN, 0});
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (poll(fds.data(), fds.size(), static_cast<int>(left) + 1) <= 0) continue;
        for (std::size_t i = 0; i < programs.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            ssize_t n = read(programs[i]->master, buffer, sizeof buffer);
            if (n <= 0) continue;
            programs[i]->bytes += n;
            programs[i]->seen.append(buffer, static_cast<std::size_t>(n));
        }
    }
}

// Reads one program's output until the text has come (false after 5 s).
bool waitFor(Program& p, const std::string& text) {
    std::vector<Program*> one = {&p};
    for (int i = 0; i < 100; ++i) {
        if (p.seen.find(text) != std::string::npos) {
            p.seen.clear();
            return true;
        }
        pump(one, 0.05);
    }
    std::fprintf(stderr, "%s never showed \"%s\"\n", p.name, text.c_str());
    return false;
}

void send(const Program& p, const std::string& keys) {
    if (write(p.master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::perror("write");
}

// The race goes in as the recovery file halvex finds at start-up; "y" loads
// it, and Down, Down, Enter open Edit Competitor Info at competitor 1.
bool driveToEditor(Program& p) {
    if (!waitFor(p, "Load it again")) return false;
    send(p, "y");
    if (!waitFor(p, "Quit Program")) return false;
    send(p, "\x1bOB\x1bOB\r");
    return waitFor(p, "Helm Name Number 1 ");
}

void end(Program& p) {
    kill(p.pid, SIGTERM);
    int status = 0;
    waitpid(p.pid, &status, 0);
    close(p.master);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock [seconds]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 3 ? std::atof(argv[3]) : 60.0;
    char* halvexPath = realpath(argv[1], nullptr);
    char* minimalPath = realpath(argv[2], nullptr);
    if (halvexPath == nullptr || minimalPath == nullptr) {
        std::fprintf(stderr, "cannot find %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    char pattern[] = "/tmp/halvex-recovery-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::string folder = pattern;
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
    fillRace();
    if (halvex::makeFolder(halvex::stateFolder()) != 0 || !halvex::saveRace(halvex::recoveryFilePath(), halvex::flagFalse)) {
        std::fprintf(stderr, "cannot write the race for the editor\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    const std::string loadedRace = readFile(halvex::recoveryFilePath());

    // On a failure the programs started so far are ended and the folder goes.
    auto failed = [&] {
        for (Program* p : {&editor, &menu, &minimal}) {
            if (p->pid > 0) end(*p);
        }
        std::filesystem::remove_all(folder);
        return 1;
    };
    if (!launch(editor) || !driveToEditor(editor)) return failed();
    if (!launch(menu) || !waitFor(menu, "Quit Program")) return failed();
    if (!launch(minimal)) return failed();

    std::vector<Program*> all = {&editor, &menu, &minimal};
    pump(all, 3.0);  // settle before measuring
    Sample before[3], after[3];
    for (int i = 0; i < 3; ++i) before[i] = sample(*all[static_cast<std::size_t>(i)]);
    auto from = Clock::now();
    pump(all, seconds);
    const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
    for (int i = 0; i < 3; ++i) after[i] = sample(*all[static_cast<std::size_t>(i)]);
    for (auto* p : all) end(*p);
    // Nothing changed, so the race the editor loaded was never written again.
    const bool unchanged = readFile(halvex::recoveryFilePath()) == loadedRace;
    std::filesystem::remove_all(folder);

    double cpu[3], wakeUps[3], bytes[3];
    for (int i = 0; i < 3; ++i) {
        cpu[i] = (after[i].cpuSeconds - before[i].cpuSeconds) * 60.0 / elapsed;
        wakeUps[i] = static_cast<double>(after[i].wakeUps - before[i].wakeUps) / elapsed;
        bytes[i] = static_cast<double>(after[i].bytes - before[i].bytes) / elapsed;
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

    const bool medianMet = median(figures.writes) < 2.0;
    const bool worstMet = worst(figures.writes) < 2.0;
    const bool writeMet = medianMet && worstMet;
    std::printf("\n(b) recovery file, %d times          median      worst   target\n", writes);
    std::printf("%-34s %7.3f ms %7.3f ms   < 2 ms: median %s, worst %s\n", "one write after a change",
                median(figures.writes), worst(figures.writes), medianMet ? "yes" : "NO", worstMet ? "yes" : "NO");
    std::printf("%-34s %7.3f ms %7.3f ms\n", "the check alone, nothing changed", median(figures.checks),
                worst(figures.checks));
    std::printf("%-34s %7.3f ms\n", "cp of the same bytes (a process)", median(figures.copies));
    return idleMet && writeMet && unchanged ? 0 : 1;
}
