// The real terminal: shows the screen buffer through ncursesw, reads keys,
// waits for input with the clock tick's timeout, and puts the terminal back
// the way it was however the program ends. The clock, the speaker and the
// printer are the machine's (platform/host.h), not the terminal's.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/program_console.h"

namespace halvex {

// Why the terminal could not be used, in one line for standard error.
using TerminalUnavailable = ConsoleUnavailable;

// Only one can exist at a time: it owns the process's signal handling.
class TerminalBackend : public ProgramConsole {
public:
    // Takes over the terminal on standard input and output; throws
    // TerminalUnavailable when they are no usable terminal.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Gives the terminal back (also done by the destructor).
    void shutDown();

    void present(const ScreenBuffer& buffer) override;
    std::string readKey() override;
    void dropWaitingKeys() override;
    void passWhileHidden(std::vector<std::string> keys) override;
    void waitForInput(double seconds) override;
    bool terminationRequested() override;
    // Why the program was asked to end: the signal (SIGTERM, SIGHUP), or
    // SIGHUP when the terminal went away without one; 0 when it was not.
    int terminationSignal() const;
    int endedStatus() const override { return 128 + terminationSignal(); }

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace halvex
