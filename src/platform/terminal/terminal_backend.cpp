// The ncursesw terminal backend. It keeps a copy of what it last sent, so
// that each present() hands curses only the cells that changed and the
// once-a-second clock costs a few bytes rather than a repaint. Each
// present() reaches the terminal as one write: curses sends an update in
// many pieces (one after every cursor move) and the cursor's visibility in
// a piece of its own, and a terminal that drew between the pieces would
// show a screen without its cursor.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <deque>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/terminal_colours.h"
#include "platform/terminal/terminal_glyphs.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_type.h"

namespace halvex {

using terminal::CellStyle;
using terminal::ColourSetup;

namespace {

constexpr const char* smallTerminalNotice = "Please make this terminal at least 80 columns wide and 25 rows high.";

// More keys than this in one go (a paste, say) stay with the terminal
// until the program asks again.
constexpr std::size_t keysPerRead = 64;

// How long the rest of an escape sequence may take to arrive, in the
// terminal library and in the program's own translation alike.
constexpr int escapeDelayMilliseconds = 50;

double monotonicSeconds() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A terminfo string, or "" when the terminal has none.
std::string capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
    return value;
}

// Terminfo strings may ask for padding ("$<5>"): meaningful to curses, not
// to the terminal, so a string written directly leaves it out.
std::string withoutPadding(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
            std::size_t end = text.find('>', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The window cannot hold the program's screen: the notice stands instead.
bool windowTooSmall() { return LINES < screenRows || COLS < screenColumns; }

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

struct TerminalBackend::State {
    SCREEN* cursesScreen = nullptr;
    int inputFd = STDIN_FILENO;
    // The terminal, always: standard output is pointed elsewhere while
    // curses writes an update (see gatherOutput).
    int outputFd = STDOUT_FILENO;
    // Where curses' writes gather during an update; -1 when there is no
    // such file, and curses writes to the terminal itself.
    int gatherFd = -1;
    std::string gathered;
    bool utf8 = false;
    ColourSetup colours;
    wchar_t glyphs[256] = {};
    chtype fallbacks[256] = {};

    Cell shown[screenRows][screenColumns];
    bool repaintAll = true;
    bool noticeShown = false;
    int cursorVisibility = -1;  // as last set with curs_set; -1 unknown

    bool terminalGone = false;
    std::deque<std::string> pendingKeys;
    // The keys that are not dropped while the notice stands.
    std::vector<std::string> passingWhileHidden;
    // The start of a key whose rest has not arrived yet, and since when.
    std::vector<terminal::TerminalInput> heldInputs;
    double heldSince = 0;

    void setUpColours();
    void setUpGlyphs();
    void setUpCrashReset();
    void followResize();
    void showSmallTerminalNotice();
    void drawCell(int row, int column, const Cell& cell);
    void setCursorVisibility(int visibility);
    void gatherOutput();
    void sendGatheredOutput();
    void readWaitingKeys();
    void dropWaitingKeys();
    void dropKeysTheNoticeHides();

    ~State() {
        if (gatherFd >= 0) close(gatherFd);
        if (outputFd != STDOUT_FILENO) close(outputFd);
    }
};

TerminalBackend::TerminalBackend() : state(std::make_unique<State>()) {
    if (!isatty(state->inputFd) || !isatty(state->outputFd)) {
        throw TerminalUnavailable("standard input and output must be a terminal");
    }
    const char* termName = std::getenv("TERM");
    if (termName == nullptr || *termName == '\0') {
        throw TerminalUnavailable("TERM is not set; set it to your terminal's type, e.g. xterm-256color");
    }

    std::setlocale(LC_ALL, "");
    // Times and points in the race file are written with a decimal point,
    // whatever the officer's language.
    std::setlocale(LC_NUMERIC, "C");
    state->utf8 = localeIsUtf8();

    if (std::string problem = terminal::terminalTypeProblem(termName, state->outputFd); !problem.empty()) {
        throw TerminalUnavailable(problem);
    }

    // The terminal keeps a descriptor of its own, so that an update, and a
    // crash in the middle of one, reach it while standard output points at
    // the gathered update.
    int terminalCopy = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (terminalCopy >= 0) {
        state->outputFd = terminalCopy;
        state->gatherFd = memfd_create("halvex-update", MFD_CLOEXEC);
    }

    // Before curses starts, so that it leaves these signals to us.
    terminal::installSignalHandlers(state->outputFd);
    state->cursesScreen = newterm(nullptr, stdout, stdin);
    if (state->cursesScreen == nullptr) {
        terminal::removeSignalHandlers();
        throw TerminalUnavailable(std::string("cannot start the terminal of type '") + termName + "' (TERM)");
    }

    WINDOW* window = stdscr;
    raw();
    noecho();
    nonl();
    keypad(window, TRUE);
    nodelay(window, TRUE);
    intrflush(window, FALSE);
    scrollok(window, FALSE);
    set_escdelay(escapeDelayMilliseconds);
    // Keys are read before every wait anyway: the library need not look
    // for them again in the middle of each screen update.
    typeahead(-1);

    state->setUpColours();
    state->setUpGlyphs();
    state->setUpCrashReset();
}

TerminalBackend::~TerminalBackend() { shutDown(); }

void TerminalBackend::shutDown() {
    if (state->cursesScreen == nullptr) return;
    endwin();
    delscreen(state->cursesScreen);
    state->cursesScreen = nullptr;
    terminal::removeSignalHandlers();
}

void TerminalBackend::State::setUpColours() {
    colours = {};
    if (!has_colors() || start_color() == ERR) return;
    colours = terminal::chooseColourSetup(true, COLORS, COLOR_PAIRS);
    // Pair 0 is what curses returns to after each update; as the
    // terminal's own colours that return costs the fewest bytes.
    if (colours.greyOnBlackIsPairZero) {
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    } else {
        use_default_colors();
    }
    for (const auto& pair : terminal::pairsFor(colours)) init_pair(pair.pair, pair.foreground, pair.background);
}

void TerminalBackend::State::setUpGlyphs() {
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<std::uint8_t>(b);
        // A character the locale cannot show in one cell would shift the
        // rest of the row.
        auto glyph = static_cast<wchar_t>(cp437ToUnicode(byte));
        glyphs[b] = wcwidth(glyph) == 1 ? glyph : L'?';
        terminal::FallbackGlyph fallback = terminal::fallbackGlyph(byte);
        fallbacks[b] = fallback.lineDrawing ? acs_map[static_cast<unsigned char>(fallback.character)]
                                            : static_cast<chtype>(static_cast<unsigned char>(fallback.character));
    }
}

void TerminalBackend::State::setUpCrashReset() {
    std::string reset;
    for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) reset += withoutPadding(capability(name));
    terminal::setCrashReset(reset);
}

// Follows a window size change: curses learns the new size, and the whole
// screen is sent again at the next present().
void TerminalBackend::State::followResize() {
    if (!terminal::takeResizeSignal()) return;
    struct winsize size;
    if (ioctl(outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
    }
    werase(stdscr);
    // Taken as sent, so that reading keys does not send the blank window
    // on its own: the next present() sends it with the screen on it.
    wnoutrefresh(stdscr);
    noticeShown = false;
    repaintAll = true;
    cursorVisibility = -1;
}

void TerminalBackend::State::showSmallTerminalNotice() {
    if (noticeShown) return;
    werase(stdscr);
    // Word-wrapped to the window's width.
    int row = 0;
    int column = 0;
    WINDOW* window = stdscr;
    const int rows = LINES;
    const int columns = COLS;
    std::string text = smallTerminalNotice;
    std::size_t start = 0;
    while (start < text.size() && row < rows) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        int length = static_cast<int>(end - start);
        if (column > 0 && column + 1 + length > columns) {
            ++row;
            column = 0;
        }
        if (row >= rows) break;
        if (column > 0) ++column;
        if (wmove(window, row, column) != ERR) {
            waddnstr(window, text.c_str() + start, std::min(length, columns - column));
        }
        column += length;
        start = end + 1;
    }
    setCursorVisibility(0);
    noticeShown = true;
}

void TerminalBackend::State::drawCell(int row, int column, const Cell& cell) {
    CellStyle style = terminal::styleFor(cell.foreground, cell.background, colours);
    attr_t attributes = (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
    if (utf8) {
        wchar_t text[2] = {glyphs[cell.character], L'\0'};
        cchar_t wide;
        setcchar(&wide, text, attributes, style.pair, nullptr);
        // The bottom-right cell of an 80x25 window reports an error, as the
        // cursor cannot move on; the character is placed all the same.
        if (wmove(stdscr, row, column) != ERR) wadd_wch(stdscr, &wide);
    } else if (wmove(stdscr, row, column) != ERR) {
        waddch(stdscr, fallbacks[cell.character] | attributes | static_cast<chtype>(COLOR_PAIR(style.pair)));
    }
}

void TerminalBackend::State::setCursorVisibility(int visibility) {
    if (visibility == cursorVisibility) return;
    curs_set(visibility);
    cursorVisibility = visibility;
}

// From here to sendGatheredOutput(), what curses writes to standard output
// gathers in a file instead of going to the terminal piece by piece.
void TerminalBackend::State::gatherOutput() {
    if (gatherFd >= 0) dup2(gatherFd, STDOUT_FILENO);
}

// Standard output is the terminal again, and the gathered update goes to it
// in one write.
void TerminalBackend::State::sendGatheredOutput() {
    if (gatherFd < 0) return;
    dup2(outputFd, STDOUT_FILENO);
    off_t size = lseek(gatherFd, 0, SEEK_CUR);
    if (size <= 0) return;
    gathered.resize(static_cast<std::size_t>(size));
    ssize_t got = pread(gatherFd, gathered.data(), gathered.size(), 0);
    // The next update is written over this one: only the bytes up to where
    // writing has got to are ever read.
    lseek(gatherFd, 0, SEEK_SET);
    std::size_t sent = 0;
    while (got > 0 && sent < static_cast<std::size_t>(got)) {
        ssize_t written = write(outputFd, gathered.data() + sent, static_cast<std::size_t>(got) - sent);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A terminal left without blocking by another program: wait
            // until it takes more, as a blocking write would.
            struct pollfd ready = {outputFd, POLLOUT, 0};
            if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
        }
        if (written <= 0) break;  // the terminal has gone: waitForInput will notice
        sent += static_cast<std::size_t>(written);
    }
}

void TerminalBackend::present(const ScreenBuffer& buffer) {
    if (state->cursesScreen == nullptr) return;
    state->followResize();
    state->gatherOutput();
    if (windowTooSmall()) {
        state->showSmallTerminalNotice();
        wnoutrefresh(stdscr);
        doupdate();
        state->sendGatheredOutput();
        return;
    }
    if (state->noticeShown) {
        werase(stdscr);
        state->noticeShown = false;
        state->repaintAll = true;
    }
    for (int r = 0; r < screenRows; ++r) {
        for (int c = 0; c < screenColumns; ++c) {
            const Cell& cell = buffer.cells[r][c];
            if (!state->repaintAll && cell == state->shown[r][c]) continue;
            state->drawCell(r, c, cell);
            state->shown[r][c] = cell;
        }
    }
    state->repaintAll = false;
    // The terminal's cursor always ends where the buffer has it, shown or
    // not, so that it appears in the right place the moment it is shown.
    // Hidden before the cells and shown after the move, all in the one
    // write, so that it never stands at a stale place.
    if (!buffer.cursorShown) state->setCursorVisibility(0);
    wmove(stdscr, buffer.cursorRow - 1, buffer.cursorColumn - 1);
    wnoutrefresh(stdscr);
    doupdate();
    if (buffer.cursorShown) state->setCursorVisibility(1);
    state->sendGatheredOutput();
}

// Reads everything the terminal has sent so far, so that no key is left in
// curses' own queue while the program waits on the terminal itself. A key
// cut in two, at the end of a batch or between two arrivals, is held until
// its rest comes or its Escape delay has passed.
void TerminalBackend::State::readWaitingKeys() {
    std::size_t read = 0;
    bool heldStartKept = !heldInputs.empty();
    auto takeKeys = [&] {
        std::size_t before = heldInputs.size();
        for (auto& key : terminal::takeCompleteKeys(heldInputs, utf8)) pendingKeys.push_back(std::move(key));
        if (heldInputs.size() < before) heldStartKept = false;
    };
    wint_t value;
    int kind;
    while ((kind = wget_wch(stdscr, &value)) != ERR) {
        if (kind == KEY_CODE_YES && value == KEY_RESIZE) continue;  // followResize() has seen to it
        heldInputs.push_back({kind == KEY_CODE_YES, static_cast<std::uint32_t>(value)});
        if (++read >= keysPerRead) {
            takeKeys();
            if (heldInputs.empty()) return;
        }
    }
    takeKeys();
    if (heldInputs.empty()) return;
    if (!heldStartKept) heldSince = monotonicSeconds();
    // The terminal library waits its Escape delay after an Escape before
    // handing it over alone: a lone Escape just read is the key itself.
    bool loneEscape = heldInputs.size() == 1 && read > 0;
    if (loneEscape || monotonicSeconds() - heldSince >= escapeDelayMilliseconds / 1000.0) {
        for (auto& key : terminal::translateInputs(heldInputs, utf8)) pendingKeys.push_back(std::move(key));
        heldInputs.clear();
    }
}

// Everything typed so far goes, however many reads it takes. The start of
// a key whose rest has not come yet stays, so that its rest is not taken
// for keys of its own.
void TerminalBackend::State::dropWaitingKeys() {
    for (;;) {
        readWaitingKeys();
        if (pendingKeys.empty()) return;
        pendingKeys.clear();
    }
}

// While the notice stands: every key typed so far goes but those named to
// pass, which stay in the order they came.
void TerminalBackend::State::dropKeysTheNoticeHides() {
    std::deque<std::string> passing;
    for (;;) {
        readWaitingKeys();
        if (pendingKeys.empty()) break;
        for (std::string& key : pendingKeys) {
            if (std::find(passingWhileHidden.begin(), passingWhileHidden.end(), key) != passingWhileHidden.end()) {
                passing.push_back(std::move(key));
            }
        }
        pendingKeys.clear();
    }
    pendingKeys = std::move(passing);
}

std::string TerminalBackend::readKey() {
    if (state->cursesScreen == nullptr) return "";
    state->followResize();
    // While the window is too small the notice hides the screen: a key
    // typed then would land in a field the officer cannot see, and is
    // dropped rather than kept for later, unless the screen has named it to
    // pass. That one is given at once, so that the moment it notes is the
    // moment it came.
    if (windowTooSmall()) {
        state->dropKeysTheNoticeHides();
    } else if (state->pendingKeys.empty()) {
        state->readWaitingKeys();
    }
    if (state->pendingKeys.empty()) return "";
    std::string key = std::move(state->pendingKeys.front());
    state->pendingKeys.pop_front();
    return key;
}

void TerminalBackend::dropWaitingKeys() {
    if (state->cursesScreen != nullptr) state->dropWaitingKeys();
}

void TerminalBackend::passWhileHidden(std::vector<std::string> keys) { state->passingWhileHidden = std::move(keys); }

void TerminalBackend::waitForInput(double seconds) {
    if (state->terminalGone || !state->pendingKeys.empty()) return;
    if (!state->heldInputs.empty()) {
        double rest = state->heldSince + escapeDelayMilliseconds / 1000.0 - monotonicSeconds();
        seconds = std::min(seconds, std::max(rest, 0.0));
    }
    double milliseconds = std::ceil(std::max(seconds, 0.0) * 1000.0);
    int waitMilliseconds = milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
    struct pollfd watched[2] = {
        {state->inputFd, POLLIN, 0},
        {terminal::signalWakeDescriptor(), POLLIN, 0},
    };
    int ready = poll(watched, watched[1].fd >= 0 ? 2 : 1, waitMilliseconds);
    if (ready < 0) return;  // EINTR: a signal came; the caller looks at the flags
    if (watched[1].revents != 0) terminal::drainSignalWake();
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        state->terminalGone = true;
    } else if ((watched[0].revents & POLLIN) != 0) {
        // Readable with nothing to read: the terminal has hung up.
        int waiting = 0;
        if (ioctl(state->inputFd, FIONREAD, &waiting) == 0 && waiting == 0) state->terminalGone = true;
    }
}

bool TerminalBackend::terminationRequested() { return terminal::terminationSignalled() || state->terminalGone; }

int TerminalBackend::terminationSignal() const {
    if (terminal::terminationSignalled()) return terminal::terminationSignal();
    return state->terminalGone ? SIGHUP : 0;
}

std::unique_ptr<ProgramConsole> openProgramConsole() { return std::make_unique<TerminalBackend>(); }

}  // namespace halvex
