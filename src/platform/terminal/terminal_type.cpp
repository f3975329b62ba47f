// The terminal database check, before the screen is started.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>

namespace halvex::terminal {

// Loads the database entry for the named type, looks up its cursor-placing string, and frees a
// loaded entry before giving the verdict.
std::string terminalTypeProblem(const std::string& name, int terminalFd) {
    int status = 0;
    // Passing status makes setupterm report a failure here; given a null pointer it would print a
    // message and exit.
    if (setupterm(name.c_str(), terminalFd, &status) != OK) {
        if (status == 1)
            return "terminal type '" + name + "' (TERM) is a printing terminal; halvex needs a full-screen one";
        return "unknown terminal type '" + name + "' (TERM); set TERM to your terminal's type, e.g. xterm-256color";
    }
    const char* cursorAddress = tigetstr("cup");
    bool canPlaceCursor = cursorAddress != nullptr && cursorAddress != reinterpret_cast<const char*>(-1);
    // cursorAddress may point into the entry freed here, so it is tested first.
    del_curterm(cur_term);
    if (!canPlaceCursor)
        return "terminal type '" + name + "' (TERM) cannot place the cursor; halvex needs a full-screen terminal";
    return "";
}

}  // namespace halvex::terminal
