// The printer, on a print queue or a device.
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/error_codes.h"
#include "platform/termination.h"

extern char** environ;

namespace halvex {

namespace {

constexpr int printerNotReady = errorDeviceTimeout;
constexpr int printerOutOfPaper = errorOutOfPaper;
constexpr char formFeedCharacter = '\f';

// A wait looks at the program's termination request at least this often,
// in case the signal came just before the wait began.
constexpr double longestPoll = 0.25;

enum class Destination { none, device, queue };

// The printout under way: begun by its probe, ended by its form feed.
struct PrintJob {
    Destination destination = Destination::none;
    int device = -1;
    std::string queued;  // what goes to lp when the printout ends
};

PrintJob job;

// Asked by every wait of the write under way; none: the program is never
// asked to end.
EndAsked endAskedNow = nullptr;

int failureFor(int osError) { return osError == ENOSPC ? printerOutOfPaper : printerNotReady; }

double monotonicSeconds() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Thrown out of a wait when the program has been asked to end; whatever the
// wait was for is abandoned first.
void endIfAsked() {
    if (endAskedNow != nullptr && endAskedNow()) throw TerminationRequested{};
}

// Waits until the descriptor is ready for the events or the deadline (on
// the monotonic clock) has passed; false when it has.
bool waitUntilReady(int fd, short events, double deadline) {
    for (;;) {
        endIfAsked();
        double left = deadline - monotonicSeconds();
        if (left <= 0) return false;
        struct pollfd watched = {fd, events, 0};
        int ready = ::poll(&watched, 1, static_cast<int>(std::ceil(std::min(left, longestPoll) * 1000.0)));
        if (ready > 0) return true;
    }
}

// While it lives, a write to a reader that has gone away fails with EPIPE
// instead of ending the program with SIGPIPE, whoever else handles it.
class BrokenPipeHeld {
public:
    BrokenPipeHeld() {
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        sigprocmask(SIG_BLOCK, &brokenPipe, &previous);
    }
    ~BrokenPipeHeld() {
        if (!sigismember(&previous, SIGPIPE)) {
            const timespec noWait{};
            while (sigtimedwait(&brokenPipe, nullptr, &noWait) == SIGPIPE) {
            }
        }
        sigprocmask(SIG_SETMASK, &previous, nullptr);
    }
    BrokenPipeHeld(const BrokenPipeHeld&) = delete;
    BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

private:
    sigset_t brokenPipe;
    sigset_t previous;
};

// Writes everything to a descriptor opened without blocking. Returns 0, or
// the errno of the failed write (ETIMEDOUT when the reader took nothing
// before the deadline).
int writeAll(int fd, std::string_view text, double deadline) {
    BrokenPipeHeld held;
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
            if (!waitUntilReady(fd, POLLOUT, deadline)) return ETIMEDOUT;
            continue;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        std::size_t end = directories.find(':', start);
        std::string directory = directories.substr(start, end == std::string::npos ? end : end - start);
        std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// Runs a print-system command with fixed arguments; its input and output are
// the given descriptors (-1: /dev/null), its errors go to /dev/null so that
// nothing lands on the program's screen. Returns the child, or -1.
pid_t spawn(const char* const arguments[], int input, int output, char* const environment[]) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    int failed =
        posix_spawnp(&child, arguments[0], &actions, nullptr, const_cast<char* const*>(arguments), environment);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
}

void endChild(pid_t child) {
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Waits for the child to end by the deadline; a child that has not is
// ended. True when it ended by itself with status 0.
bool exitedCleanly(pid_t child, double deadline) {
    int childFd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    int status = 0;
    pid_t ended = 0;
    try {
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && monotonicSeconds() < deadline) {
            if (childFd >= 0) {
                waitUntilReady(childFd, POLLIN, deadline);
            } else {
                // No pidfd (an old kernel): look again shortly.
                waitUntilReady(-1, 0, std::min(deadline, monotonicSeconds() + 0.05));
            }
        }
    } catch (const TerminationRequested&) {
        if (childFd >= 0) ::close(childFd);
        endChild(child);
        throw;
    }
    if (childFd >= 0) ::close(childFd);
    if (ended == 0) {
        endChild(child);
        return false;
    }
    return ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// lpstat words its answer in the user's language; ask it in plain C.
std::vector<char*> environmentInCLocale(std::vector<std::string>& storage) {
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "LC_ALL=", 7) != 0) storage.emplace_back(*variable);
    }
    storage.emplace_back("LC_ALL=C");
    std::vector<char*> pointers;
    for (std::string& s : storage) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

bool defaultQueueSet() {
    const double deadline = monotonicSeconds() + printerTimeLimits.queueProbe;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    std::vector<std::string> storage;
    std::vector<char*> environment = environmentInCLocale(storage);
    const char* const arguments[] = {"lpstat", "-d", nullptr};
    pid_t child = spawn(arguments, -1, pipeEnds[1], environment.data());
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return false;
    }
    std::string answer;
    char buffer[512];
    try {
        while (waitUntilReady(pipeEnds[0], POLLIN, deadline)) {
            ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (got <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    } catch (const TerminationRequested&) {
        ::close(pipeEnds[0]);
        endChild(child);
        throw;
    }
    ::close(pipeEnds[0]);
    if (!exitedCleanly(child, deadline)) return false;
    return answer.rfind("system default destination:", 0) == 0;
}

// Gives the finished printout to lp as one job. A write to an lp that has
// already given up must fail, not end the program with SIGPIPE.
int handOverToQueue(const std::string& printout) {
    const double deadline = monotonicSeconds() + printerTimeLimits.queueTakesJob;
    const std::string text = cp437ToUtf8(printout, true);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return printerNotReady;
    const char* const arguments[] = {"lp", "-s", "-t", "Race results", nullptr};
    pid_t child = spawn(arguments, pipeEnds[0], -1, environ);
    ::close(pipeEnds[0]);
    if (child < 0) {
        ::close(pipeEnds[1]);
        return printerNotReady;
    }
    ::fcntl(pipeEnds[1], F_SETFL, ::fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
    int writeFailure = 0;
    try {
        writeFailure = writeAll(pipeEnds[1], text, deadline);
    } catch (const TerminationRequested&) {
        ::close(pipeEnds[1]);
        endChild(child);
        throw;
    }
    ::close(pipeEnds[1]);
    bool accepted = exitedCleanly(child, deadline);
    return writeFailure == 0 && accepted ? 0 : printerNotReady;
}

int probe() {
    const char* device = std::getenv("HALVEX_PRINTER");
    if (device != nullptr && *device != '\0') {
        // Without blocking: a device or a pipe that nobody reads fails at
        // once instead of holding the program.
        int fd = ::open(device, O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fd < 0) return failureFor(errno);
        job.destination = Destination::device;
        job.device = fd;
        return 0;
    }
    if (!onPath("lp") || !defaultQueueSet()) return printerNotReady;
    job.destination = Destination::queue;
    return 0;
}

int endJob() {
    int failure = 0;
    if (job.destination == Destination::queue) failure = handOverToQueue(job.queued);
    printerJobCancel();
    return failure;
}

}  // namespace

PrinterTimeLimits printerTimeLimits;

void printerJobCancel() {
    if (job.device >= 0) ::close(job.device);
    job = PrintJob{};
}

int printerJobWrite(std::string_view text, EndAsked endAsked) {
    endAskedNow = endAsked;
    const bool probing = job.destination == Destination::none;
    if (probing) {
        int failure = probe();
        if (failure != 0) return failure;
    }
    int failure = 0;
    if (job.destination == Destination::device) {
        int osError = 0;
        try {
            osError = writeAll(job.device, text, monotonicSeconds() + printerTimeLimits.deviceWrite);
        } catch (const TerminationRequested&) {
            printerJobCancel();
            throw;
        }
        if (osError != 0) {
            failure = failureFor(osError);
            // A printer that fails its probe is not printing: the next
            // printout starts afresh.
            if (probing) {
                printerJobCancel();
                return failure;
            }
        }
    } else {
        job.queued.append(text);
    }
    if (text.find(formFeedCharacter) != std::string_view::npos) {
        int ending = endJob();
        if (failure == 0) failure = ending;
    }
    return failure;
}

}  // namespace halvex
