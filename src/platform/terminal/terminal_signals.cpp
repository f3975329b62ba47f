// Signal handlers: flags, a wake-up pipe and the crash-time terminal reset.
// Everything a handler touches is set up beforehand; handlers call only
// write, tcsetattr, sigaction and raise.
#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace halvex::terminal {

namespace {

volatile sig_atomic_t terminationFlag = 0;
volatile sig_atomic_t resizeFlag = 0;

int wakePipe[2] = {-1, -1};
int terminalDescriptor = -1;
struct termios savedModes;
bool modesSaved = false;

char crashReset[512];
std::size_t crashResetLength = 0;

// A stack overflow is a crash too; its handler needs a stack of its own.
alignas(16) char alternateStack[64 * 1024];

const int flagSignals[] = {SIGTERM, SIGHUP, SIGWINCH};
// A write to a pipe whose reader has gone fails with EPIPE instead, and the
// program reports it as that step's failure.
const int ignoredSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE};
// Every other signal whose default ends the process: the terminal is put
// back first, as after a crash (the real-time signals are added to these).
// clang-format off
const int crashSignals[] = {
    SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ,
    SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
// clang-format on

struct Saved {
    int signalNumber;
    struct sigaction action;
};
Saved savedActions[128];
std::size_t savedCount = 0;

void wake() {
    int saved = errno;
    char byte = 0;
    if (write(wakePipe[1], &byte, 1) < 0) {
        // The pipe is full: a wake-up is already waiting.
    }
    errno = saved;
}

void onFlagSignal(int signalNumber) {
    if (signalNumber == SIGWINCH) {
        resizeFlag = 1;
    } else if (terminationFlag == 0) {
        terminationFlag = signalNumber;
    }
    wake();
}

void onCrash(int signalNumber) {
    if (crashResetLength > 0 && write(terminalDescriptor, crashReset, crashResetLength) < 0) {
        // Nothing more can be done for the terminal.
    }
    if (modesSaved) tcsetattr(terminalDescriptor, TCSANOW, &savedModes);
    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    raise(signalNumber);
}

void install(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    if (savedCount == sizeof savedActions / sizeof savedActions[0]) return;
    Saved& saved = savedActions[savedCount++];
    saved.signalNumber = signalNumber;
    sigaction(signalNumber, &action, &saved.action);
}

void makeWakePipe() {
    if (wakePipe[0] >= 0) return;
    if (pipe(wakePipe) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        return;
    }
    for (int fd : wakePipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

}  // namespace

void installSignalHandlers(int terminalFd) {
    terminalDescriptor = terminalFd;
    modesSaved = tcgetattr(terminalFd, &savedModes) == 0;
    makeWakePipe();
    terminationFlag = 0;
    resizeFlag = 0;
    savedCount = 0;

    stack_t stack;
    std::memset(&stack, 0, sizeof stack);
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    for (int s : flagSignals) install(s, onFlagSignal, 0);
    for (int s : ignoredSignals) install(s, SIG_IGN, 0);
    const int crashFlags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (int s : crashSignals) install(s, onCrash, crashFlags);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) install(s, onCrash, crashFlags);
}

void removeSignalHandlers() {
    while (savedCount > 0) {
        const Saved& saved = savedActions[--savedCount];
        sigaction(saved.signalNumber, &saved.action, nullptr);
    }
    crashResetLength = 0;
}

void setCrashReset(const std::string& bytes) {
    crashResetLength = 0;
    if (bytes.size() > sizeof crashReset) return;
    std::memcpy(crashReset, bytes.data(), bytes.size());
    crashResetLength = bytes.size();
}

int signalWakeDescriptor() { return wakePipe[0]; }

void drainSignalWake() {
    char bytes[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

bool terminationSignalled() { return terminationFlag != 0; }

int terminationSignal() { return terminationFlag; }

bool takeResizeSignal() {
    if (resizeFlag == 0) return false;
    resizeFlag = 0;
    return true;
}

}  // namespace halvex::terminal
