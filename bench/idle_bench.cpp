// What halvex costs while it sits at its main menu, against the minimal
// clock program: both run at once, each in an 80x25 pseudo-terminal, and
// the driver reads everything they write.
//
//   bench_idle path/to/halvex path/to/bench_minimal_clock [seconds]
//
// Reports CPU seconds per minute, voluntary context switches (wake-ups)
// per second, bytes written to the terminal per second, peak resident
// memory, and how long halvex takes to show the complete main menu.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    const char* name = "";
    std::string path;
    std::vector<std::string> arguments;
    pid_t pid = -1;
    int master = -1;
    long long bytes = 0;
    std::string start;         // output until the first screen is seen
    bool shown = false;
    double shownAfterMs = -1;  // from fork to the first complete screen
    Clock::time_point started;
};

struct Sample {
    double cpuSeconds = 0;
    long long wakeUps = 0;
    long long bytes = 0;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    p.started = Clock::now();
    p.pid = forkpty(&p.master, nullptr, nullptr, &size);
    if (p.pid < 0) return false;
    if (p.pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(p.path.c_str()));
        for (auto& a : p.arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(p.path.c_str(), argv.data());
        _exit(127);
    }
    return true;
}

// halvex's main menu is complete once its last item and then the box's
// bottom-right corner have gone out; the minimal program's screen once its
// clock has.
bool firstScreenComplete(const Program& p, bool isHalvex) {
    if (!isHalvex) {
        for (std::size_t i = 0; i + 8 <= p.start.size(); ++i) {
            if (p.start[i + 2] == ':' && p.start[i + 5] == ':' && std::isdigit(static_cast<unsigned char>(p.start[i])) &&
                std::isdigit(static_cast<unsigned char>(p.start[i + 7]))) {
                return true;
            }
        }
        return false;
    }
    std::size_t item = p.start.find("Quit Program");
    return item != std::string::npos && p.start.find("\u2518", item) != std::string::npos;
}

// Reads what the programs have written, for up to the given time.
void pump(std::vector<Program>& programs, double seconds) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    char buffer[65536];
    while (Clock::now() < until) {
        std::vector<pollfd> fds;
        for (auto& p : programs) fds.push_back({p.master, POLLIN, 0});
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (poll(fds.data(), fds.size(), static_cast<int>(left) + 1) <= 0) continue;
        for (std::size_t i = 0; i < programs.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            ssize_t n = read(programs[i].master, buffer, sizeof buffer);
            if (n <= 0) continue;
            Program& p = programs[i];
            p.bytes += n;
            if (!p.shown) {
                p.start.append(buffer, static_cast<std::size_t>(n));
                if (firstScreenComplete(p, i == 0)) {
                    p.shown = true;
                    p.shownAfterMs = std::chrono::duration<double, std::milli>(Clock::now() - p.started).count();
                }
            }
        }
    }
}

double ratio(double a, double b) { return b > 0 ? a / b : 0; }

void report(const char* what, double halvex, double minimal, const char* format, double limit) {
    double r = ratio(halvex, minimal);
    char h[32], m[32];
    std::snprintf(h, sizeof h, format, halvex);
    std::snprintf(m, sizeof m, format, minimal);
    std::printf("%-34s %12s %12s %8.2f   within %.1fx: %s\n", what, h, m, r, limit, r <= limit ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock [seconds]\n", argv[0]);
        return 2;
    }
    double seconds = argc > 3 ? std::atof(argv[3]) : 30.0;
    std::vector<Program> programs(2);
    programs[0].name = "halvex";
    // The programs run in a folder of their own, so their paths must be whole.
    char* halvexPath = realpath(argv[1], nullptr);
    char* minimalPath = realpath(argv[2], nullptr);
    if (halvexPath == nullptr || minimalPath == nullptr) {
        std::fprintf(stderr, "cannot find %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    programs[0].path = halvexPath;
    programs[1].name = "minimal";
    programs[1].path = minimalPath;
    char folder[] = "/tmp/halvex-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 1;
    // The programs' own state (halvex's recovery file) stays in the folder.
    setenv("XDG_STATE_HOME", (std::string(folder) + "/state").c_str(), 1);
    signal(SIGPIPE, SIG_IGN);
    for (auto& p : programs) {
        if (!launch(p)) {
            std::perror("forkpty");
            return 1;
        }
    }
    // Start-up, then a few seconds to settle before measuring.
    pump(programs, 3.0);
    for (auto& p : programs) {
        if (!p.shown) std::fprintf(stderr, "%s never showed its first screen\n", p.name);
    }
    Sample before[2] = {sample(programs[0]), sample(programs[1])};
    auto from = Clock::now();
    pump(programs, seconds);
    double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
    Sample after[2] = {sample(programs[0]), sample(programs[1])};
    long long peak[2] = {statusField(programs[0].pid, "VmHWM:"), statusField(programs[1].pid, "VmHWM:")};

    double cpu[2], wakeUps[2], bytes[2];
    for (int i = 0; i < 2; ++i) {
        cpu[i] = (after[i].cpuSeconds - before[i].cpuSeconds) * 60.0 / elapsed;
        wakeUps[i] = static_cast<double>(after[i].wakeUps - before[i].wakeUps) / elapsed;
        bytes[i] = static_cast<double>(after[i].bytes - before[i].bytes) / elapsed;
    }

    std::printf("Idle at the main menu, %.0f s, 80x25, TERM=xterm-256color\n\n", elapsed);
    std::printf("%-34s %12s %12s %8s\n", "", "halvex", "minimal", "ratio");
    report("CPU seconds per minute", cpu[0], cpu[1], "%.5f", 1.2);
    report("voluntary wake-ups per second", wakeUps[0], wakeUps[1], "%.2f", 1.2);
    report("bytes to the terminal per second", bytes[0], bytes[1], "%.1f", 1.2);
    report("peak resident memory (kB)", static_cast<double>(peak[0]), static_cast<double>(peak[1]), "%.0f", 2.0);
    std::printf("%-34s %9.1f ms %9.1f ms            within 50 ms: %s\n", "first complete screen",
                programs[0].shownAfterMs, programs[1].shownAfterMs,
                programs[0].shown && programs[0].shownAfterMs <= 50 ? "yes" : "NO");

    std::fflush(stdout);
    int failures = 0;
    for (auto& p : programs) {
        kill(p.pid, SIGTERM);
        pump(programs, 0.2);
        int status = 0;
        waitpid(p.pid, &status, 0);
        // Ended from outside, a program may say so with 128 + the signal.
        bool clean = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 128 + SIGTERM);
        if (!clean) {
            std::fprintf(stderr, "%s did not end cleanly on SIGTERM (status %d)\n", p.name, status);
            ++failures;
        }
    }
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
