// The Windows console backend. The program draws on a console screen
// buffer of its own, made the active one while it runs, so that the
// window's own contents come back untouched when it ends; the input modes
// are put back too, however it ends: by the destructor, and before the
// process dies of a crash or an exception nothing caught. Closing the
// window, logging off and shutting down ask the program to end: the wait
// throws TerminationRequested, the recovery file is written, and only then
// does the control handler let Windows end the process.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "platform/program_console.h"
#include "platform/windows/console_keys.h"
#include "platform/windows/console_screen.h"
#include "platform/windows/system_errors.h"

namespace halvex {

namespace {

constexpr const char* smallWindowNotice = "Please make this terminal at least 80 columns wide and 25 rows high.";

// More input events than this in one go (a paste, say) stay with the
// console until the program asks again.
constexpr DWORD eventsPerRead = 64;

// The exit statuses of a program asked to end from outside: those of a
// hang-up (SIGHUP) and of SIGTERM on Linux.
constexpr int closedWindowStatus = 128 + 1;
constexpr int sessionEndStatus = 128 + 15;

// How long a handler waits for the program to keep the recovery file and
// give the console back: less than Windows gives it before it ends the
// process on its own.
constexpr DWORD programEndWaitMilliseconds = 4000;

// What puts the console back, kept where the control handler, the crash
// filter and the terminate handler reach it. Set before they are installed.
struct KeptConsole {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE original = INVALID_HANDLE_VALUE;
    DWORD inputMode = 0;
    // True while the program's screen buffer is the active one.
    std::atomic<bool> held{false};
};
KeptConsole kept;

// The exit status asked for from outside; 0 while none has been.
std::atomic<int> endStatus{0};
// Both manual-reset, made once for the process: a handler may still wait
// on them after the console has gone. endAsked wakes the wait once the
// program has been asked to end; consoleGivenBack tells a handler that the
// recovery file is written and the console put back.
HANDLE endAsked = nullptr;
HANDLE consoleGivenBack = nullptr;

std::terminate_handler previousTerminate = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

void giveConsoleBack() {
    if (!kept.held.exchange(false)) return;
    SetConsoleActiveScreenBuffer(kept.original);
    SetConsoleMode(kept.input, kept.inputMode);
}

void askToEnd(int status) {
    int none = 0;
    endStatus.compare_exchange_strong(none, status);
    SetEvent(endAsked);
}

void waitForProgramToEnd() { WaitForSingleObject(consoleGivenBack, programEndWaitMilliseconds); }

// Runs on a thread of its own that Windows starts for each event. Windows
// ends the process as soon as it returns from a close, logoff or shutdown
// event: it waits for the program to keep the recovery file and give the
// console back, and gives up before Windows would end the process anyway.
// Windows tells logoff and shutdown only to a console program that has not
// loaded its window libraries: the program loads them only to print (the
// spooler brings them), and keeps its recovery file within a second of
// every change whatever it is told.
BOOL WINAPI onConsoleControl(DWORD event) {
    switch (event) {
        case CTRL_CLOSE_EVENT: askToEnd(closedWindowStatus); break;
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: askToEnd(sessionEndStatus); break;
        default: return TRUE;  // Ctrl+C and Ctrl+Break never end the race officer's program
    }
    waitForProgramToEnd();
    return TRUE;
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* exception) {
    giveConsoleBack();
    return previousFilter != nullptr ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

[[noreturn]] void onTerminate() {
    giveConsoleBack();
    if (previousTerminate != nullptr) previousTerminate();
    std::abort();
}

std::string reasonOf(const char* step) { return std::string(step) + ": " + std::strerror(lastErrorAsErrno()); }

double monotonicSeconds() { return static_cast<double>(GetTickCount64()) / 1000.0; }

}  // namespace

class WindowsConsole : public ProgramConsole {
public:
    WindowsConsole();
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    void present(const ScreenBuffer& buffer) override;
    std::string readKey() override;
    void dropWaitingKeys() override;
    void passWhileHidden(std::vector<std::string> keys) override { passingWhileHidden = std::move(keys); }
    void waitForInput(double seconds) override;
    bool terminationRequested() override { return endStatus.load() != 0; }
    int endedStatus() const override { return endStatus.load(); }

private:
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;  // the program's own screen buffer
    DWORD cursorSize = 25;

    CHAR_INFO cells[screenRows * screenColumns] = {};
    Cell shown[screenRows][screenColumns];
    SMALL_RECT shownWindow = {};
    bool repaintAll = true;
    bool noticeShown = false;
    int cursorVisibility = -1;  // as last set; -1 unknown
    COORD cursorPlace = {-1, -1};

    // The window as last asked for, and whether input may have come since
    // the events were last read.
    SMALL_RECT lastWindow = {0, 0, screenColumns - 1, screenRows - 1};
    bool inputMayWait = true;
    std::deque<std::string> pendingKeys;
    // The keys that are not dropped while the notice stands.
    std::vector<std::string> passingWhileHidden;

    SMALL_RECT visibleWindow();
    static bool tooSmall(const SMALL_RECT& window);
    void blankBuffer();
    void showSmallWindowNotice(const SMALL_RECT& window);
    void setCursorVisibility(bool visible);
    DWORD readWaitingEvents();
    void dropKeysTheNoticeHides();
    void consoleLost();
};

WindowsConsole::WindowsConsole() {
    input = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE original = GetStdHandle(STD_OUTPUT_HANDLE);
    const char* startHere = "; start halvex.exe from a console window or by double-clicking it";
    DWORD inputMode = 0;
    DWORD outputMode = 0;
    if (input == nullptr || input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &inputMode)) {
        throw ConsoleUnavailable(std::string("standard input is not a console") + startHere);
    }
    if (original == nullptr || original == INVALID_HANDLE_VALUE || !GetConsoleMode(original, &outputMode)) {
        throw ConsoleUnavailable(std::string("standard output is not a console") + startHere);
    }
    if (kept.held.load()) throw ConsoleUnavailable("the console is already in use");
    CONSOLE_SCREEN_BUFFER_INFO originalInfo;
    if (!GetConsoleScreenBufferInfo(original, &originalInfo)) {
        throw ConsoleUnavailable(reasonOf("cannot read the console window's size"));
    }
    CONSOLE_CURSOR_INFO cursor;
    if (GetConsoleCursorInfo(original, &cursor)) cursorSize = cursor.dwSize;

    output = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (output == INVALID_HANDLE_VALUE) throw ConsoleUnavailable(reasonOf("cannot make a screen in the console"));
    // At least the program's screen, so that a window made larger later
    // has room for it; as large as the window, so that nothing scrolls.
    const SMALL_RECT& window = originalInfo.srWindow;
    const SHORT columns = static_cast<SHORT>(window.Right - window.Left + 1);
    const SHORT rows = static_cast<SHORT>(window.Bottom - window.Top + 1);
    SetConsoleScreenBufferSize(output, {std::max<SHORT>(columns, screenColumns), std::max<SHORT>(rows, screenRows)});
    const SMALL_RECT ownWindow = {0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    SetConsoleWindowInfo(output, TRUE, &ownWindow);

    if (endAsked == nullptr) endAsked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (consoleGivenBack == nullptr) consoleGivenBack = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (endAsked == nullptr || consoleGivenBack == nullptr) {
        CloseHandle(output);
        throw ConsoleUnavailable(reasonOf("cannot make the console's events"));
    }
    ResetEvent(endAsked);
    ResetEvent(consoleGivenBack);
    endStatus = 0;

    kept.input = input;
    kept.original = original;
    kept.inputMode = inputMode;
    // Ctrl+C arrives as a key (and Ctrl+Break alone reaches the handler);
    // the mouse does not select text; window size changes are reported.
    if (!SetConsoleMode(input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS)) {
        CloseHandle(output);
        throw ConsoleUnavailable(reasonOf("cannot set the console's input mode"));
    }
    if (!SetConsoleActiveScreenBuffer(output)) {
        std::string reason = reasonOf("cannot show the program's screen in the console");
        SetConsoleMode(input, inputMode);
        CloseHandle(output);
        throw ConsoleUnavailable(reason);
    }
    kept.held = true;
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    previousFilter = SetUnhandledExceptionFilter(onCrash);
    previousTerminate = std::set_terminate(onTerminate);
}

WindowsConsole::~WindowsConsole() {
    giveConsoleBack();
    std::set_terminate(previousTerminate);
    SetUnhandledExceptionFilter(previousFilter);
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
    CloseHandle(output);
    // A handler waiting for the program may let Windows end it now.
    SetEvent(consoleGivenBack);
}

// The part of the screen buffer the window shows. Without an answer it is
// taken as the program's screen.
SMALL_RECT WindowsConsole::visibleWindow() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    lastWindow =
        GetConsoleScreenBufferInfo(output, &info) ? info.srWindow : SMALL_RECT{0, 0, screenColumns - 1, screenRows - 1};
    return lastWindow;
}

bool WindowsConsole::tooSmall(const SMALL_RECT& window) {
    return window.Right - window.Left + 1 < screenColumns || window.Bottom - window.Top + 1 < screenRows;
}

void WindowsConsole::blankBuffer() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(output, &info)) return;
    const DWORD size = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    FillConsoleOutputCharacterW(output, L' ', size, {0, 0}, &done);
    FillConsoleOutputAttribute(output, consoleAttributes(7, 0), size, {0, 0}, &done);
}

void WindowsConsole::showSmallWindowNotice(const SMALL_RECT& window) {
    if (noticeShown && window.Left == shownWindow.Left && window.Top == shownWindow.Top &&
        window.Right == shownWindow.Right && window.Bottom == shownWindow.Bottom) {
        return;
    }
    blankBuffer();
    const std::vector<std::string> lines =
        noticeLines(smallWindowNotice, window.Right - window.Left + 1, window.Bottom - window.Top + 1);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::wstring text(lines[row].begin(), lines[row].end());
        DWORD written = 0;
        WriteConsoleOutputCharacterW(output, text.data(), static_cast<DWORD>(text.size()),
                                     {window.Left, static_cast<SHORT>(window.Top + row)}, &written);
    }
    setCursorVisibility(false);
    shownWindow = window;
    noticeShown = true;
    repaintAll = true;
}

void WindowsConsole::setCursorVisibility(bool visible) {
    if (cursorVisibility == (visible ? 1 : 0)) return;
    const CONSOLE_CURSOR_INFO cursor = {cursorSize, visible ? TRUE : FALSE};
    SetConsoleCursorInfo(output, &cursor);
    cursorVisibility = visible ? 1 : 0;
}

void WindowsConsole::present(const ScreenBuffer& buffer) {
    const SMALL_RECT window = visibleWindow();
    if (tooSmall(window)) {
        showSmallWindowNotice(window);
        return;
    }
    if (window.Left != shownWindow.Left || window.Top != shownWindow.Top || window.Right != shownWindow.Right ||
        window.Bottom != shownWindow.Bottom) {
        repaintAll = true;
    }
    if (repaintAll) {
        blankBuffer();
        shownWindow = window;
        noticeShown = false;
    }
    bool changed = repaintAll;
    for (int r = 0; r < screenRows && !changed; ++r) {
        changed = !std::equal(std::begin(buffer.cells[r]), std::end(buffer.cells[r]), std::begin(shown[r]));
    }
    // Hidden before the cells and shown after the move, so that it never
    // stands at a stale place.
    if (!buffer.cursorShown) setCursorVisibility(false);
    if (changed) {
        for (int r = 0; r < screenRows; ++r) {
            for (int c = 0; c < screenColumns; ++c) {
                cells[r * screenColumns + c] = consoleCell(buffer.cells[r][c]);
                shown[r][c] = buffer.cells[r][c];
            }
        }
        SMALL_RECT area = {window.Left, window.Top, static_cast<SHORT>(window.Left + screenColumns - 1),
                           static_cast<SHORT>(window.Top + screenRows - 1)};
        WriteConsoleOutputW(output, cells, {screenColumns, screenRows}, {0, 0}, &area);
    }
    repaintAll = false;
    // The cursor always ends where the buffer has it, shown or not, so that
    // it appears in the right place the moment it is shown.
    const COORD place = {static_cast<SHORT>(window.Left + std::clamp(buffer.cursorColumn, 1, screenColumns) - 1),
                         static_cast<SHORT>(window.Top + std::clamp(buffer.cursorRow, 1, screenRows) - 1)};
    if (place.X != cursorPlace.X || place.Y != cursorPlace.Y) {
        SetConsoleCursorPosition(output, place);
        cursorPlace = place;
    }
    if (buffer.cursorShown) setCursorVisibility(true);
}

// A console that cannot be read any more has gone with its window: the
// program ends as if the window had been closed.
void WindowsConsole::consoleLost() { askToEnd(closedWindowStatus); }

// Reads the input events waiting, one batch at most, and keeps the keys
// among them; the rest (key releases, focus, the mouse, size changes: the
// size is looked at before every present) are read and dropped. Returns
// how many events were read.
DWORD WindowsConsole::readWaitingEvents() {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input, &waiting)) {
        consoleLost();
        return 0;
    }
    inputMayWait = waiting > eventsPerRead;
    if (waiting == 0) return 0;
    INPUT_RECORD records[eventsPerRead];
    DWORD read = 0;
    if (!ReadConsoleInputW(input, records, std::min(waiting, eventsPerRead), &read)) {
        consoleLost();
        return 0;
    }
    for (DWORD i = 0; i < read; ++i) {
        if (records[i].EventType != KEY_EVENT) continue;
        const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
        const std::string text =
            keyTextFor({key.bKeyDown != FALSE, key.wVirtualKeyCode, key.uChar.UnicodeChar, key.dwControlKeyState});
        if (text.empty()) continue;
        for (WORD n = 0; n < std::max<WORD>(key.wRepeatCount, 1); ++n) pendingKeys.push_back(text);
    }
    return read;
}

// Everything typed so far goes, however many reads it takes.
void WindowsConsole::dropWaitingKeys() {
    while (readWaitingEvents() > 0) {
    }
    pendingKeys.clear();
}

// While the notice stands: every key typed so far goes but those named to
// pass, which stay in the order they came.
void WindowsConsole::dropKeysTheNoticeHides() {
    while (readWaitingEvents() > 0) {
    }
    std::deque<std::string> passing;
    for (std::string& key : pendingKeys) {
        if (std::find(passingWhileHidden.begin(), passingWhileHidden.end(), key) != passingWhileHidden.end()) {
            passing.push_back(std::move(key));
        }
    }
    pendingKeys = std::move(passing);
}

std::string WindowsConsole::readKey() {
    // While the window is too small the notice hides the screen: a key
    // typed then would land in a field the officer cannot see, and is
    // dropped rather than kept for later, unless the screen has named it to
    // pass. That one is given at once, so that the moment it notes is the
    // moment it came.
    // The window as the last present found it, which is what the officer
    // sees; the input only when some may have come since it was read.
    if (tooSmall(lastWindow)) {
        dropKeysTheNoticeHides();
    } else if (pendingKeys.empty() && inputMayWait) {
        readWaitingEvents();
    }
    if (pendingKeys.empty()) return "";
    std::string key = std::move(pendingKeys.front());
    pendingKeys.pop_front();
    return key;
}

// Waits on the console's input and on the event that tells of a request to
// end. Input that holds no key is read and dropped here, and the wait goes
// on for the rest of the time: the console's input stays signalled while
// any event waits, key or not.
void WindowsConsole::waitForInput(double seconds) {
    const double until = monotonicSeconds() + std::max(seconds, 0.0);
    while (pendingKeys.empty() && !terminationRequested()) {
        const double milliseconds = std::ceil((until - monotonicSeconds()) * 1000.0);
        const DWORD wait = milliseconds <= 0          ? 0
                           : milliseconds >= INFINITE ? INFINITE - 1
                                                      : static_cast<DWORD>(milliseconds);
        HANDLE handles[2] = {endAsked, input};
        const DWORD ready = WaitForMultipleObjects(2, handles, FALSE, wait);
        if (ready == WAIT_OBJECT_0 || ready == WAIT_TIMEOUT) return;
        if (ready != WAIT_OBJECT_0 + 1) {
            consoleLost();
            return;
        }
        const SMALL_RECT before = shownWindow;
        inputMayWait = true;
        readWaitingEvents();
        // A new size of window: the caller presents the screen, or the notice, again.
        const SMALL_RECT now = visibleWindow();
        if (now.Right - now.Left != before.Right - before.Left || now.Bottom - now.Top != before.Bottom - before.Top) {
            return;
        }
    }
}

std::unique_ptr<ProgramConsole> openProgramConsole() { return std::make_unique<WindowsConsole>(); }

}  // namespace halvex
