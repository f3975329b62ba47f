// The terminal library (ncursesw, with the terminfo library it brings),
// opened by name when the program first starts a terminal. A command-line
// run never starts one, and then never pays for finding, mapping and
// binding either library. The functions and variables the terminal
// backend uses are looked up once; the backend calls them through here.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>

namespace halvex::terminal {

// The library's file, found on the system's library path.
constexpr const char* cursesLibraryFile = "libncursesw.so.6";

struct CursesLibrary {
    void* handle = nullptr;
    // The terminal database.
    int (*setUpTerm)(const char*, int, int*) = nullptr;
    char* (*tiGetStr)(const char*) = nullptr;
    int (*delCurTerm)(struct term*) = nullptr;
    struct term** curTerm = nullptr;
    // The screen's start and end.
    decltype(&::newterm) newTerm = nullptr;
    decltype(&::endwin) endWin = nullptr;
    decltype(&::delscreen) delScreen = nullptr;
    decltype(&::raw) raw = nullptr;
    decltype(&::noecho) noEcho = nullptr;
    decltype(&::nonl) noNl = nullptr;
    decltype(&::keypad) keypad = nullptr;
    decltype(&::nodelay) noDelay = nullptr;
    decltype(&::intrflush) intrFlush = nullptr;
    decltype(&::scrollok) scrollOk = nullptr;
    decltype(&::set_escdelay) setEscDelay = nullptr;
    decltype(&::typeahead) typeahead = nullptr;
    decltype(&::resizeterm) resizeTerm = nullptr;
    // Colours.
    decltype(&::has_colors) hasColors = nullptr;
    decltype(&::start_color) startColor = nullptr;
    decltype(&::assume_default_colors) assumeDefaultColors = nullptr;
    decltype(&::use_default_colors) useDefaultColors = nullptr;
    decltype(&::init_pair) initPair = nullptr;
    // Drawing and keys.
    decltype(&::werase) wErase = nullptr;
    decltype(&::wmove) wMove = nullptr;
    decltype(&::waddnstr) wAddNStr = nullptr;
    decltype(&::wadd_wch) wAddWch = nullptr;
    decltype(&::waddch) wAddCh = nullptr;
    decltype(&::setcchar) setCChar = nullptr;
    decltype(&::curs_set) cursSet = nullptr;
    decltype(&::wnoutrefresh) wNoutRefresh = nullptr;
    decltype(&::doupdate) doUpdate = nullptr;
    decltype(&::wget_wch) wGetWch = nullptr;
    // The library's variables: its window, its size, its colours and its
    // line-drawing characters.
    WINDOW** stdScr = nullptr;
    int* lines = nullptr;
    int* cols = nullptr;
    int* colors = nullptr;
    int* colorPairs = nullptr;
    chtype* acsMap = nullptr;
};

// Opened by openCursesLibrary; empty until then.
extern CursesLibrary curses;

// Opens the library the first time (at once after that). Empty when it is
// open, otherwise why it cannot be, in the loader's words.
std::string openCursesLibrary();

// The file openCursesLibrary opens, for a test that hands it another; only
// before the first opening.
void useCursesLibraryFile(const std::string& file);

}  // namespace halvex::terminal
