// The terminal database check, before the screen is started.
#include "platform/terminal/terminal_type.h"

#include "platform/terminal/curses_library.h"

namespace halvex::terminal {

std::string terminalTypeProblem(const std::string& name, int terminalFd) {
    int status = 0;
    // Passing &status makes setupterm return an error instead of printing a message and exiting. A
    // status of 1 marks a hardcopy type; 0 and -1, no usable entry or no database, share the
    // second message.
    if (curses.setUpTerm(name.c_str(), terminalFd, &status) != OK) {
        if (status == 1) return "terminal type '" + name + "' (TERM) is a printing terminal; halvex needs a full-screen one";
        return "unknown terminal type '" + name + "' (TERM); set TERM to your terminal's type, e.g. xterm-256color";
    }
    const char* cursorAddress = curses.tiGetStr("cup");
    bool canPlaceCursor = cursorAddress != nullptr && cursorAddress != reinterpret_cast<const char*>(-1);
    // Decided before this call, because the string tiGetStr returned belongs to the entry released
    // here.
    curses.delCurTerm(*curses.curTerm);
    if (!canPlaceCursor) return "terminal type '" + name + "' (TERM) cannot place the cursor; halvex needs a full-screen terminal";
    return "";
}

}  // namespace halvex::terminal
