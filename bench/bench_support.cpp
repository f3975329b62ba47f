// What the benchmarks share: programs run in 80x25 pseudo-terminals and
// their output read, their cost over a measured stretch read from /proc and
// reported beside the minimal program's, whole processes timed, and the
// median and worst case of a set of times.
#include "bench_support.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {

std::string wholePath(const char* path) {
    char whole[PATH_MAX];
    // realpath writes at most PATH_MAX bytes, the ending null included, so the buffer holds
    // whatever it finds.
    return realpath(path, whole) == nullptr ? std::string() : std::string(whole);
}

bool wholePaths(const char* halvex, const char* minimal, std::string& halvexPath, std::string& minimalPath) {
    halvexPath = wholePath(halvex);
    minimalPath = wholePath(minimal);
    if (!halvexPath.empty() && !minimalPath.empty()) return true;
    std::fprintf(stderr, "cannot find %s or %s\n", halvex, minimal);
    return false;
}

std::string makeTempFolder(const std::string& stem) {
    // A TMPDIR set to nothing counts as not set; taken as it is, it would put the folder straight
    // under the root.
    const char* folder = std::getenv("TMPDIR");
    const std::string pattern =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + stem + "-XXXXXX";
    // mkdtemp writes the chosen characters over the six X's in place, so it needs a writable copy
    // that ends in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return mkdtemp(name.data()) == nullptr ? std::string() : std::string(name.data());
}

std::string shareNewFolder(const std::vector<Program*>& programs, const std::string& stem) {
    const std::string folder = makeTempFolder(stem);
    if (folder.empty()) return folder;
    for (Program* p : programs) {
        p->folder = folder;
        // The state folder is only named here, not made.
        p->stateHome = folder + "/state";
    }
    return folder;
}

bool launch(Program& program) {
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    program.started = Clock::now();
    // The size goes in with the fork, so the terminal is already 80x25 when the program first
    // asks. The call returns twice: 0 in the child, which becomes the program, and the child's pid
    // here.
    program.pid = forkpty(&program.master, nullptr, nullptr, &size);
    if (program.pid < 0) return false;
    if (program.pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        if (!program.stateHome.empty()) setenv("XDG_STATE_HOME", program.stateHome.c_str(), 1);
        // The child leaves with _exit, so that it does not flush its copy of the driver's stdio
        // buffers. A failed chdir or execv comes too late for launch to return false; it shows as
        // exit status 126 or 127 when the program is ended.
        if (!program.folder.empty() && chdir(program.folder.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.path.c_str()));
        for (auto& a : program.arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.path.c_str(), argv.data());
        _exit(127);
    }
    return true;
}

bool launchAll(const std::vector<Program*>& programs) {
    for (Program* p : programs) {
        // The programs before the failed one are left running, and the failed one has a negative
        // pid, so a caller can tell by pid > 0 which ones to end.
        if (!launch(*p)) {
            std::perror("forkpty");
            return false;
        }
    }
    return true;
}

bool pump(const std::vector<Program*>& programs, double seconds, const std::function<void(std::size_t)>& onRead,
          const std::function<bool()>& done) {
    const auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    char buffer[65536];
    while (Clock::now() < until) {
        // Asked before each wait, so a condition already met returns without reading anything.
        if (done && done()) return true;
        std::vector<pollfd> fds;
        for (const Program* p : programs) fds.push_back({p->master, POLLIN, 0});
        const double left = std::chrono::duration<double, std::milli>(until - Clock::now()).count();
        // The wait is rounded up to at least 1 ms: 0.3 ms left, cut to 0, would make poll return
        // at once and the loop spin until the end. A timeout or an interrupted poll goes back to
        // the clock test.
        if (poll(fds.data(), fds.size(), std::max(static_cast<int>(std::ceil(left)), 1)) <= 0) continue;
        for (std::size_t i = 0; i < programs.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            // One read a turn for each program; anything beyond the buffer makes the next poll
            // return at once.
            const ssize_t n = read(programs[i]->master, buffer, sizeof buffer);
            if (n <= 0) continue;
            programs[i]->bytes += n;
            programs[i]->seen.append(buffer, static_cast<std::size_t>(n));
            // Called after bytes and seen are updated, so the callback can look at the piece it is
            // told about.
            if (onRead) onRead(i);
        }
    }
    // Asked once more, since the last piece read before the time ran out may have met the
    // condition.
    return !done || done();
}

void sendKeys(const Program& program, const std::string& keys) {
    if (write(program.master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::perror("write");
}

int endProgram(Program& program) {
    // The pid must be that of a child not yet waited for: kill with -1, the value before launch,
    // would signal every process the user may signal.
    kill(program.pid, SIGTERM);
    // What it writes on the way out (the terminal put back) is read, so that
    // it can never be held up by a full terminal; the read fails once it has
    // gone.
    const auto until = Clock::now() + std::chrono::seconds(2);
    char buffer[65536];
    while (Clock::now() < until) {
        struct pollfd in = {program.master, POLLIN, 0};
        // Waiting 100 ms at a time keeps the two second limit in force when the program is silent.
        // What is read here is dropped, and counts in neither bytes nor seen.
        if (poll(&in, 1, 100) > 0 && read(program.master, buffer, sizeof buffer) <= 0) break;
    }
    int status = 0;
    waitpid(program.pid, &status, 0);
    // Closed only after the wait: closing the driver's side hangs up the terminal, and the program
    // could then end from SIGHUP instead of SIGTERM.
    close(program.master);
    return status;
}

bool endAllCleanly(const std::vector<Program*>& programs) {
    bool all = true;
    for (Program* p : programs) {
        const int status = endProgram(*p);
        // Ended from outside, a program may say so with 128 + the signal.
        const bool clean = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 128 + SIGTERM);
        // A program with no handler, killed by the signal itself, is reported here too, since
        // WIFEXITED is false for it; one that exits with 143 (128 + 15) is not.
        if (!clean) std::fprintf(stderr, "%s did not end cleanly on SIGTERM (status %d)\n", p->name.c_str(), status);
        all = all && clean;
    }
    return all;
}

bool endAllAndRemoveFolder(const std::vector<Program*>& programs, const std::string& folder) {
    std::fflush(stdout);
    const bool clean = endAllCleanly(programs);
    std::filesystem::remove_all(folder);
    return clean;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // Read to the end of the stream, not by size, as files in /proc give their size as 0. A file
    // that cannot be opened gives an empty string, which cpuSeconds relies on to choose its
    // source.
    text << in.rdbuf();
    return text.str();
}

long long statusField(pid_t pid, const char* name) {
    std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        // The name must stand at the start of the line: "voluntary_ctxt_switches:" is also found
        // inside "nonvoluntary_ctxt_switches:". atoll skips the blanks before the number and stops
        // at any unit after it.
        if (line.rfind(name, 0) == 0) return std::atoll(line.c_str() + std::strlen(name));
    }
    return -1;
}

// CPU time in seconds: the scheduler's nanosecond count where the kernel
// keeps one, else utime + stime in clock ticks.
double cpuSeconds(pid_t pid) {
    std::string schedstat = readFile("/proc/" + std::to_string(pid) + "/schedstat");
    // The first number is the time spent on the CPU, and atof stops at the space after it:
    // 1500000000 gives 1.5 s.
    if (!schedstat.empty()) return std::atof(schedstat.c_str()) / 1e9;
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name, in brackets, may itself hold spaces and brackets, so fields are counted
    // from the last bracket. Skipping it and the space after it makes the first field read number
    // 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::atoll(field.c_str());
    }
    // With 100 ticks a second, 30 of utime and 20 of stime give 0.5 s.
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Sample sample(const Program& program) {
    return {cpuSeconds(program.pid), statusField(program.pid, "voluntary_ctxt_switches:"), program.bytes};
}

Rates ratesBetween(const Sample& before, const Sample& after, double seconds) {
    // 0.02 s of CPU over 40 s gives 0.03 s a minute. The stretch must be longer than 0.
    return {(after.cpuSeconds - before.cpuSeconds) * 60.0 / seconds,
            static_cast<double>(after.wakeUps - before.wakeUps) / seconds,
            static_cast<double>(after.bytes - before.bytes) / seconds};
}

Stretch measureStretch(const std::vector<Program*>& programs, double seconds,
                       const std::function<void(std::size_t)>& onRead, const std::function<void()>& begin) {
    std::vector<Sample> before;
    for (const Program* p : programs) before.push_back(sample(*p));
    const auto from = Clock::now();
    // Run after the first samples, so the cost of what it sets off is counted.
    if (begin) begin();
    pump(programs, seconds, onRead);
    Stretch stretch;
    // The time really taken, not the time asked for, since pump can run a little over; the rates
    // are divided by this.
    stretch.seconds = std::chrono::duration<double>(Clock::now() - from).count();
    for (std::size_t i = 0; i < programs.size(); ++i) {
        stretch.rates.push_back(ratesBetween(before[i], sample(*programs[i]), stretch.seconds));
    }
    return stretch;
}

void reportAgainst(const char* what, double halvex, double minimal, const char* format, double limit) {
    // Held to its target as shown, so that a ratio shown as 1.00 meets 1.0x.
    const double ratio = minimal > 0 ? std::round(halvex / minimal * 100) / 100 : 0;
    // Both figures become text first, so that each row can have its own number of decimals while
    // the columns stay 12 wide. The format must take exactly one double.
    char h[32], m[32];
    std::snprintf(h, sizeof h, format, halvex);
    std::snprintf(m, sizeof m, format, minimal);
    if (limit <= 0) {
        std::printf("%-34s %12s %12s %8.2f\n", what, h, m, ratio);
    } else {
        // With a limit of 1.5, 1.504 counts as 1.50 and passes, while 1.506 counts as 1.51 and
        // does not. A minimal figure of 0 leaves the ratio at 0, which is within any limit.
        std::printf("%-34s %12s %12s %8.2f   within %.1fx: %s\n", what, h, m, ratio, limit,
                    ratio <= limit ? "yes" : "NO");
    }
}

void reportRatesAgainst(const Rates& halvex, const Rates& minimal, double cpuLimit, double wakeUpLimit,
                        double bytesLimit) {
    // The widths match those in reportAgainst; change them together.
    std::printf("%-34s %12s %12s %8s\n", "", "halvex", "minimal", "ratio");
    reportAgainst("CPU seconds per minute", halvex.cpuPerMinute, minimal.cpuPerMinute, "%.5f", cpuLimit);
    reportAgainst("voluntary wake-ups per second", halvex.wakeUpsPerSecond, minimal.wakeUpsPerSecond, "%.2f",
                  wakeUpLimit);
    reportAgainst("bytes to the terminal per second", halvex.bytesPerSecond, minimal.bytesPerSecond, "%.1f",
                  bytesLimit);
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Taken by value, so sorting leaves the caller's order alone: 4, 1, 3, 2 becomes 1, 2, 3, 4, and
// index 2 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double runProcess(const std::vector<std::string>& command, long* peakKilobytes) {
    std::vector<char*> argv;
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // Started before the fork, so the figure covers creating the process, loading the program and
    // its exit.
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        // Only standard output is sent away; the command's own error messages still appear.
        dup2(null, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this one child, where getrusage for children would give the largest
    // peak among all those waited for so far.
    wait4(pid, &status, 0, &usage);
    double taken = millisecondsSince(start);
    if (peakKilobytes != nullptr) *peakKilobytes = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s %s failed\n", command[0].c_str(), command.size() > 2 ? command[1].c_str() : "");
        std::exit(1);
    }
    return taken;
}

}  // namespace bench
