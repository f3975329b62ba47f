// The program's one door to the outside: console, keyboard, clock, speaker,
// printer and files. Everything else is written against these procedures;
// a backend (the ncurses terminal, or the virtual one the tests drive)
// supplies the screen and the keyboard, the host the rest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_interface.h"
#include "platform/termination.h"

namespace halvex {

constexpr int screenRows = 25;
constexpr int screenColumns = 80;

// One character cell: a code page 437 byte and its two palette colours
// (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey,
// 8 to 15 their bright forms).
struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const Cell&) const = default;
};

// The screen the program draws on. Rows and columns are 1-based in the
// procedures below; the arrays are 0-based.
struct ScreenBuffer {
    Cell cells[screenRows][screenColumns];
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorShown = true;
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
};

extern ScreenBuffer screen;

// --- console -------------------------------------------------------------

// Writes at the cursor in the current colours and moves the cursor right.
// After column 80 the cursor goes to column 1 of the next row; on row 25 the
// rest of the text is dropped and the cursor stays at column 80. Nothing
// ever scrolls.
void putText(std::string_view text);
void newLine();
void moveCursor(int row, int column);
void moveCursor(int row, int column, bool visible);
void showCursor(bool visible);
// Foreground 0 to 15; background 0 to 15, shown as the value minus 8 above 7.
void setTextColours(int foreground, int background);
void clearScreen();
int cursorRow();
int cursorColumn();

// --- keyboard --------------------------------------------------------------

// Returns at once: "" when no key is waiting, else the key's text (one
// character, or a character of code 0 followed by the key's scan code).
std::string readKey();

// While the window is too small for the screen, a notice stands in its
// place and the keys typed are dropped: they would act on a screen the
// officer cannot see. The keys named here still reach the program, as they
// come, for a screen on which a key notes the moment it is pressed; the
// screen names them while it runs and names none ({}) when it ends.
void passKeysWhileHidden(std::vector<std::string> keys);

// --- waiting and the clock tick -------------------------------------------

// The clock tick runs between the program's steps. installTick names the
// procedure; idle() is what every waiting loop calls when readKey found
// nothing: it shows the screen, runs the tick when a new second has begun,
// and otherwise sleeps until a key arrives or the next second is due.
void installTick(void (*tick)());
// Asks for one more run of the tick at the given moment (seconds since
// midnight; a moment past midnight may be given as 86400 and more), besides
// the run at each whole second. The request holds for one run.
void requestTickAt(double moment);
void runTickIfDue();
void idle();

inline constexpr std::int32_t secondsPerDay = 86400;

// Seconds since local midnight, with fraction.
double clockSeconds();
// Seconds from now until a moment of the day, the shorter way round
// midnight: negative once the moment has passed.
double secondsUntil(double moment, double now);
// The time of day as "hh:mm:ss".
std::string clockText();

// --- speaker ----------------------------------------------------------------

// A tone of the given frequency for the given number of 18.2 Hz clock ticks.
void tone(int frequency, int ticks);
void beep();

// --- printer ----------------------------------------------------------------

// Shows the screen and sends text to the printer; a failure reaches the
// error handler. Keys typed while the printer held the program are dropped.
void printerWrite(std::string_view text);

// --- failures ---------------------------------------------------------------

// Every platform failure is handed, with its program error number, to the
// procedure installed here (the program's error trap). The handler may
// return (the failed step had no effect) or throw to abandon the operation.
void installErrorHandler(void (*handler)(int failure));
void reportFailure(int failure);
// The program error number for an operating-system errno value.
int errorNumberForErrno(int osError);

// --- the race-file channel ----------------------------------------------

// One file at a time is open, for reading or for writing. Failures go to the
// error handler with their program number and leave the channel as it was
// before the failed step.
void openForReading(const std::string& path);
void openForWriting(const std::string& path);
bool channelOpen();
// Reads one line without its line end (CR LF or LF). Reading past the end
// is a failure (error 62); the result is then "".
std::string readLine();
// Reads the rest of the file at once: its text (up to DOS's end-of-file
// byte) into whole, and at most `most` of its lines into lines, as views
// into whole without their line ends, good while whole is kept and
// unchanged. A line longer than longestLineRead is a failure (error 62), as
// it is for readLine; lines is then empty.
void readLines(std::string& whole, std::vector<std::string_view>& lines, std::size_t most);
// The bytes from the end-of-file mark on of the file the channel read last
// (opened since): nothing a reading of the file's lines sees, kept for the
// program's own sections there. Empty when the file had no mark.
const std::string& textAfterEndOfFile();
bool endOfFile();
void writeText(std::string_view text);
void closeChannel();

// --- backends and the host ---------------------------------------------

// The screen and the keyboard: the real terminal, or the test double.
class Backend {
public:
    virtual ~Backend() = default;
    // Shows the screen buffer; called before every wait.
    virtual void present(const ScreenBuffer& buffer) = 0;
    // One key text, or "" at once when none is waiting.
    virtual std::string readKey() = 0;
    // Throws away every key typed so far and not yet read.
    virtual void dropWaitingKeys() {}
    // The keys readKey still gives while the screen cannot be shown (see
    // passKeysWhileHidden); a backend whose screen is always shown has no
    // use for them.
    virtual void passWhileHidden(std::vector<std::string> keys) { (void)keys; }
    // Blocks until a key may be waiting or the given seconds have passed.
    virtual void waitForInput(double seconds) = 0;
    // True once the program has been asked to end from outside.
    virtual bool terminationRequested() { return false; }
    // A backend that brings its own host (the tests' clock, speaker and
    // printer) returns it; nullptr leaves the machine's.
    virtual Host* host() { return nullptr; }
};

// nullptr when there is no screen (the command-line modes).
void setBackend(Backend* backend);

// Shows the screen buffer on the backend now.
void showScreen();

// True once the program has been asked to end from outside; long waits of
// the platform (a print system that does not answer) look at it.
bool terminationRequested();

// Resets the console, the tick and the channel to their start-up state.
void resetPlatformState();

}  // namespace halvex
