// The printer, on a print queue or a device.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"

// Handed whole to lp, and copied with a changed locale for lpstat.
extern char** environ;

namespace halvex {

namespace {

constexpr int printerNotReady = 24;
constexpr int printerOutOfPaper = 27;
constexpr char formFeedCharacter = '\f';

enum class Destination { none, device, queue };

// The printout under way: begun by its probe, ended by its form feed.
struct PrintJob {
    // While this is none no printout is open, and the next printerJobWrite probes before it
    // writes.
    Destination destination = Destination::none;
    // Owned by the job and closed by printerJobCancel; it stays -1 for a queue.
    int device = -1;
    std::string queued;  // what goes to lp when the printout ends
};

// There is one printout at a time and no lock around it, so calls must not overlap between
// threads.
PrintJob job;

// ENOSPC becomes out of paper; any other code, such as EACCES from open or EIO from write, becomes
// not ready.
int failureFor(int osError) { return osError == ENOSPC ? printerOutOfPaper : printerNotReady; }

// Returns 0 or the errno of the failed write.
int writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take only part: if 4 of 10 bytes are accepted, the loop goes on with the
        // other 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// An unset PATH gets a default list. An empty entry, as in "/bin::/usr/bin", means the current
// directory. The regular file test is needed because a directory can pass X_OK too.
bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        std::size_t end = directories.find(':', start);
        // For "/bin:/usr/bin" the first turn takes 4 characters from 0, the second starts at 5,
        // finds no colon and takes the rest.
        std::string directory = directories.substr(start, end == std::string::npos ? end : end - start);
        std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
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
    // posix_spawnp returns an error number and does not report through errno. The descriptors it
    // duplicates stay open in the child although the pipe ends are close-on-exec.
    int failed = posix_spawnp(&child, arguments[0], &actions, nullptr, const_cast<char* const*>(arguments),
                              environment);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
}

// Blocks until the child ends, which also reaps it. A child killed by a signal counts as failed,
// like a nonzero exit.
bool exitedCleanly(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// lpstat words its answer in the user's language; ask it in plain C.
std::vector<char*> environmentInCLocale(std::vector<std::string>& storage) {
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "LC_ALL=", 7) != 0) storage.emplace_back(*variable);
    }
    storage.emplace_back("LC_ALL=C");
    std::vector<char*> pointers;
    // Pointers are taken only once storage has stopped growing, since growth could move the
    // strings. The caller must keep storage alive as long as the pointers.
    for (std::string& s : storage) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

bool defaultQueueSet() {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    std::vector<std::string> storage;
    std::vector<char*> environment = environmentInCLocale(storage);
    const char* const arguments[] = {"lpstat", "-d", nullptr};
    pid_t child = spawn(arguments, -1, pipeEnds[1], environment.data());
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[512];
    // The parent's own write end is closed by now; otherwise read would never see the end of the
    // answer.
    for (;;) {
        ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (child < 0 || !exitedCleanly(child)) return false;
    return answer.rfind("system default destination:", 0) == 0;
}

// Gives the finished printout to lp as one job. A write to an lp that has
// already given up must fail, not end the program with SIGPIPE.
int handOverToQueue(const std::string& printout) {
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
    sigset_t brokenPipe;
    sigset_t previous;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    // With SIGPIPE blocked, a write to a closed pipe returns EPIPE and leaves the signal pending.
    sigprocmask(SIG_BLOCK, &brokenPipe, &previous);
    int writeFailure = writeAll(pipeEnds[1], text);
    ::close(pipeEnds[1]);
    // The pending SIGPIPE is taken off before the old mask returns, or it would be delivered then.
    // If the caller already had it blocked, it is left pending, as it may be the caller's.
    if (!sigismember(&previous, SIGPIPE)) {
        const timespec noWait{};
        while (sigtimedwait(&brokenPipe, nullptr, &noWait) == SIGPIPE) {
        }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    // Waited for even after a failed write, so that no zombie remains. The write end must be
    // closed first, since lp reads to the end of its input.
    bool accepted = exitedCleanly(child);
    return writeFailure == 0 && accepted ? 0 : printerNotReady;
}

int probe() {
    const char* device = std::getenv("HALVEX_PRINTER");
    // An empty variable counts as unset and leads to the queue.
    if (device != nullptr && *device != '\0') {
        // O_CREAT and O_APPEND let the name be a plain file, where printouts gather one after
        // another.
        int fd = ::open(device, O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) return failureFor(errno);
        job.destination = Destination::device;
        job.device = fd;
        return 0;
    }
    if (!onPath("lp") || !defaultQueueSet()) return printerNotReady;
    job.destination = Destination::queue;
    return 0;
}

// The job is cleared even when lp refuses it, so the collected text is not kept for another try.
int endJob() {
    int failure = 0;
    if (job.destination == Destination::queue) failure = handOverToQueue(job.queued);
    printerJobCancel();
    return failure;
}

}  // namespace

void printerJobCancel() {
    if (job.device >= 0) ::close(job.device);
    job = PrintJob{};
}

int printerJobWrite(std::string_view text) {
    // Noted before probe() sets the destination, as the failure branch below needs to know whether
    // this call opened the job.
    const bool probing = job.destination == Destination::none;
    if (probing) {
        int failure = probe();
        if (failure != 0) return failure;
    }
    int failure = 0;
    if (job.destination == Destination::device) {
        int osError = writeAll(job.device, text);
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
        // Text for a queue is only collected, so a refusal by lp shows up in the call that carries
        // the form feed.
        job.queued.append(text);
    }
    // A form feed anywhere ends the job after the whole text is written: "a\fb" goes out entire,
    // and the next call probes again.
    if (text.find(formFeedCharacter) != std::string_view::npos) {
        int ending = endJob();
        // An earlier write failure is kept over the one from ending the job.
        if (failure == 0) failure = ending;
    }
    return failure;
}

}  // namespace halvex
