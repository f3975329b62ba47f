// The terminal backend's signal handling. Asking the program to end
// (SIGTERM, SIGHUP) and resizing the window (SIGWINCH) only set a flag and
// wake the wait; Ctrl+C, Ctrl+\ and Ctrl+Z never end or suspend the race
// officer's program. A crash, or any other signal that would end the
// process, puts the terminal back before the process dies of it; SIGPIPE
// is ignored, so that a write to a vanished reader simply fails.
#pragma once

#include <string>

namespace halvex::terminal {

// Saves the terminal modes of terminalFd and installs the handlers. Called
// before curses starts, so that curses leaves these signals alone.
void installSignalHandlers(int terminalFd);
// Puts back the handlers and dispositions found at installation.
void removeSignalHandlers();

// The bytes a crash writes to the terminal (leave the alternate screen,
// show the cursor, plain colours), computed while it is safe to do so.
void setCrashReset(const std::string& bytes);

// Readable whenever a handled signal has arrived since the last drain.
int signalWakeDescriptor();
void drainSignalWake();

bool terminationSignalled();
// The signal that asked first (SIGTERM or SIGHUP), or 0.
int terminationSignal();
// True once per SIGWINCH (the flag is cleared by asking).
bool takeResizeSignal();

}  // namespace halvex::terminal
