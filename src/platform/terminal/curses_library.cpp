// The terminal library, opened at run time.
#include "platform/terminal/curses_library.h"

#include <dlfcn.h>

#include "platform/opened_library.h"

namespace halvex::terminal {

// Loads the terminal library with dlopen and fills one shared table of pointers for the backend to
// call through. The first opening settles the outcome: a filled handle or the kept failure text
// answers later calls. The table is published only once each name has been found, so other code
// sees it either empty or complete.
CursesLibrary curses;

namespace {

std::string cursesFile = cursesLibraryFile;
std::string cursesTrouble;  // the loader's words, once opening has failed

}  // namespace

std::string openCursesLibrary() {
    if (curses.handle != nullptr) return "";
    // A failure is not tried again; the same words come back.
    if (!cursesTrouble.empty()) return cursesTrouble;
    // Filled apart from the shared table, so a missing name cannot leave curses half set.
    CursesLibrary opened;
    // The terminfo library comes with it, and a look-up in it searches both.
    opened.handle = dlopen(cursesFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* h = opened.handle;
    // The null test comes first and the chain stops at the first name not found. For variables
    // such as stdscr and LINES the address is kept, so the backend reads the value newterm sets
    // later.
    const bool whole =
        h != nullptr && lookUp(h, "setupterm", opened.setUpTerm) && lookUp(h, "tigetstr", opened.tiGetStr) &&
        lookUp(h, "del_curterm", opened.delCurTerm) && lookUp(h, "cur_term", opened.curTerm) &&
        lookUp(h, "newterm", opened.newTerm) && lookUp(h, "endwin", opened.endWin) &&
        lookUp(h, "delscreen", opened.delScreen) && lookUp(h, "raw", opened.raw) &&
        lookUp(h, "noecho", opened.noEcho) && lookUp(h, "nonl", opened.noNl) && lookUp(h, "keypad", opened.keypad) &&
        lookUp(h, "nodelay", opened.noDelay) && lookUp(h, "intrflush", opened.intrFlush) &&
        lookUp(h, "scrollok", opened.scrollOk) && lookUp(h, "set_escdelay", opened.setEscDelay) &&
        lookUp(h, "typeahead", opened.typeahead) && lookUp(h, "resizeterm", opened.resizeTerm) &&
        lookUp(h, "has_colors", opened.hasColors) && lookUp(h, "start_color", opened.startColor) &&
        lookUp(h, "assume_default_colors", opened.assumeDefaultColors) &&
        lookUp(h, "use_default_colors", opened.useDefaultColors) && lookUp(h, "init_pair", opened.initPair) &&
        lookUp(h, "werase", opened.wErase) && lookUp(h, "wmove", opened.wMove) &&
        lookUp(h, "waddnstr", opened.wAddNStr) && lookUp(h, "wadd_wch", opened.wAddWch) &&
        lookUp(h, "waddch", opened.wAddCh) && lookUp(h, "setcchar", opened.setCChar) &&
        lookUp(h, "curs_set", opened.cursSet) && lookUp(h, "wnoutrefresh", opened.wNoutRefresh) &&
        lookUp(h, "doupdate", opened.doUpdate) && lookUp(h, "wget_wch", opened.wGetWch) &&
        lookUp(h, "stdscr", opened.stdScr) && lookUp(h, "LINES", opened.lines) && lookUp(h, "COLS", opened.cols) &&
        lookUp(h, "COLORS", opened.colors) && lookUp(h, "COLOR_PAIRS", opened.colorPairs) &&
        lookUp(h, "acs_map", opened.acsMap);
    if (!whole) {
        // Reached with a null h when dlopen failed, or an open one when a name was missing.
        cursesTrouble = openingTrouble(h, cursesFile);
        return cursesTrouble;
    }
    // Copies the handle too, which marks the library as open.
    curses = opened;
    return "";
}

// Only stores the name: once an opening has succeeded, the handle test returns before it is read.
void useCursesLibraryFile(const std::string& file) { cursesFile = file; }

}  // namespace halvex::terminal
