// Whether the terminal type named by TERM can run a full-screen program,
// asked of the terminal database before curses touches the terminal.
#pragma once

#include <string>

namespace halvex::terminal {

// "" when it can; else, in one line, why not.
std::string terminalTypeProblem(const std::string& name, int terminalFd);

}  // namespace halvex::terminal
