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
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int countdownSeconds = 60;

double now() {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Program {
    const char* name = "";
    std::string path;
    std::vector<std::string> arguments;
    pid_t pid = -1;
    int master = -1;
    long long bytes = 0;
    std::string seen;  // everything written so far
    std::vector<double> arrivals;  // moments at which output came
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

struct Sample {
    double cpu = 0;
    long long wakeUps = 0;
    long long bytes = 0;
};

Sample sample(const Program& p) { return {cpuSeconds(p.pid), statusField(p.pid, "voluntary_ctxt_switches:"), p.bytes}; }

bool launch(Program& p) {
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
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

// Reads what the programs write until the time is up or halvex has written
// the text looked for since `from` (an offset into what it wrote).
bool pump(std::vector<Program>& programs, double seconds, const char* lookFor = nullptr, std::size_t from = 0) {
    double until = now() + seconds;
    char buffer[65536];
    while (now() < until) {
        if (lookFor != nullptr && programs[0].seen.find(lookFor, from) != std::string::npos) return true;
        std::vector<pollfd> fds;
        for (auto& p : programs) fds.push_back({p.master, POLLIN, 0});
        int left = static_cast<int>(std::ceil((until - now()) * 1000.0));
        if (poll(fds.data(), fds.size(), std::max(left, 1)) <= 0) continue;
        double arrived = now();
        for (std::size_t i = 0; i < programs.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            ssize_t n = read(programs[i].master, buffer, sizeof buffer);
            if (n <= 0) continue;
            Program& p = programs[i];
            p.bytes += n;
            p.seen.append(buffer, static_cast<std::size_t>(n));
            p.arrivals.push_back(arrived);
        }
    }
    return lookFor == nullptr || programs[0].seen.find(lookFor, from) != std::string::npos;
}

void sendKeys(const Program& p, const std::string& keys) {
    ssize_t ignored = write(p.master, keys.data(), keys.size());
    (void)ignored;
}

double ratio(double a, double b) { return b > 0 ? a / b : 0; }

void report(const char* what, double halvex, double minimal, const char* format, double limit) {
    double r = ratio(halvex, minimal);
    char h[32], m[32];
    std::snprintf(h, sizeof h, format, halvex);
    std::snprintf(m, sizeof m, format, minimal);
    if (limit <= 0) {
        std::printf("%-34s %12s %12s %8.2f\n", what, h, m, r);
    } else {
        std::printf("%-34s %12s %12s %8.2f   within %.1fx: %s\n", what, h, m, r, limit, r <= limit ? "yes" : "NO");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s path/to/halvex path/to/bench_minimal_clock\n", argv[0]);
        return 2;
    }
    std::vector<Program> programs(2);
    char* halvexPath = realpath(argv[1], nullptr);
    char* minimalPath = realpath(argv[2], nullptr);
    if (halvexPath == nullptr || minimalPath == nullptr) {
        std::fprintf(stderr, "cannot find %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    programs[0].name = "halvex";
    programs[0].path = halvexPath;
    programs[0].arguments = {"--sound=off"};  // the screen is measured, not the sound device
    programs[1].name = "minimal";
    programs[1].path = minimalPath;
    char folder[] = "/tmp/halvex-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 1;
    // The programs' own state (halvex's recovery file, written when the
    // countdown sets the start time) stays in the folder.
    setenv("XDG_STATE_HOME", (std::string(folder) + "/state").c_str(), 1);
    signal(SIGPIPE, SIG_IGN);
    for (auto& p : programs) {
        if (!launch(p)) {
            std::perror("forkpty");
            return 1;
        }
    }
    const std::string down = "\033OB";  // the keypad mode halvex sets
    if (!pump(programs, 5.0, "Quit Program")) {
        std::fprintf(stderr, "halvex never showed its main menu\n");
        return 1;
    }
    pump(programs, 1.0);
    // The countdown menu, with the bar on the 1 minute countdown. Only what
    // changed reaches the terminal, so a settled screen is waited for
    // rather than a text.
    sendKeys(programs[0], down + down + down + down + "\r");
    pump(programs, 1.0);
    sendKeys(programs[0], down + down + down);
    pump(programs, 1.0);
    std::size_t mark = programs[0].seen.size();
    // Half-way through a wall-clock second.
    double fraction = now() - std::floor(now());
    pump(programs, fraction < 0.5 ? 0.5 - fraction : 1.5 - fraction);

    Sample before[2] = {sample(programs[0]), sample(programs[1])};
    std::size_t firstArrival = programs[0].arrivals.size();
    double sent = now();
    sendKeys(programs[0], "\r");
    pump(programs, countdownSeconds + 0.4);
    double elapsed = now() - sent;
    Sample after[2] = {sample(programs[0]), sample(programs[1])};
    if (programs[0].seen.find("CountDown Timer", mark) == std::string::npos) {
        std::fprintf(stderr, "halvex never showed its countdown\n");
        return 1;
    }

    // Each step: the first output within 0.4 s after its moment.
    std::vector<double> lateness;
    int missing = 0;
    for (int k = 0; k <= countdownSeconds; ++k) {
        double moment = sent + k;
        double found = -1;
        for (std::size_t i = firstArrival; i < programs[0].arrivals.size(); ++i) {
            double a = programs[0].arrivals[i];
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
    std::sort(lateness.begin(), lateness.end());
    double median = lateness.empty() ? 0 : lateness[lateness.size() / 2];
    double worst = lateness.empty() ? 0 : lateness.back();

    double cpu[2], wakeUps[2], bytes[2];
    for (int i = 0; i < 2; ++i) {
        cpu[i] = (after[i].cpu - before[i].cpu) * 60.0 / elapsed;
        wakeUps[i] = static_cast<double>(after[i].wakeUps - before[i].wakeUps) / elapsed;
        bytes[i] = static_cast<double>(after[i].bytes - before[i].bytes) / elapsed;
    }
    std::printf("A 1 minute countdown, 80x25, TERM=xterm-256color\n\n");
    std::printf("%-34s %9.1f ms\n", "step output after its mark, median", median);
    std::printf("%-34s %9.1f ms   within 20 ms: %s\n", "step output after its mark, worst", worst,
                worst <= 20.0 && missing == 0 ? "yes" : "NO");
    if (missing > 0) std::printf("%d of %d steps showed no output\n", missing, countdownSeconds + 1);
    std::printf("\n%-34s %12s %12s %8s\n", "", "halvex", "minimal", "ratio");
    report("CPU seconds per minute", cpu[0], cpu[1], "%.5f", 2.0);
    report("voluntary wake-ups per second", wakeUps[0], wakeUps[1], "%.2f", 2.0);
    report("bytes to the terminal per second", bytes[0], bytes[1], "%.1f", 0);  // no target: row 12 changes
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
