// The clock tick. It draws between the program's steps and puts the cursor,
// its visibility and the current colours back exactly as they were. While a
// countdown runs, each of its seconds (zero minus 310, 309, ... 0) is one
// step, taken as the clock on row 1 turns to that second: the time left on
// row 12 and, at the marks of the start sequence, the signal and the flag
// reminder on row 25. Zero is a whole second of the clock, so the start time
// recorded is the very second the start signal sounded. In a race of fleets
// the tick steps the fleets' start sequence instead, in the same way.
#include "timing/clock_tick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/race_data.h"
#include "platform/platform.h"
#include "timing/signals.h"
#include "timing/start_sequence.h"
#include "ui/screen.h"

namespace halvex {

double countdownTarget = 0.0;

namespace {

// Where the time left is written: the middle row, inside the countdown window.
constexpr int countdownColumn = 30;

std::int16_t countdownLength = 0;
// The seconds left at the last step shown; each step is acted on once,
// however many ticks fall in its second.
std::int16_t secondsLeftShown = 0;

struct Mark {
    std::int16_t secondsLeft;
    SignalSound sound;
    const char* message;  // nullptr: the message on row 25 stays
};

// In the order they come.
const Mark marks[] = {
    {300, flagSignal, "5 MINUTES: Class flag(s) should be flying"},
    {240, flagSignal, "4 MINUTES: P, I, Z, Black Flag or I and Z should be displayed"},
    {60, flagSignal, "ONE MINUTE: Preparatory signal flag(s) should be down"},
    {30, getReadyBeep, "Get ready to take down class flag(s)"},
    {5, lastSecondSignal, nullptr},
    {4, lastSecondSignal, nullptr},
    {3, lastSecondSignal, nullptr},
    {2, lastSecondSignal, nullptr},
    {1, lastSecondSignal, nullptr},
    {0, startSignal, nullptr},
};

// Seconds until zero, counted across midnight.
double timeLeft() { return secondsUntil(countdownTarget, clockSeconds()); }

void showTimeLeft(std::int16_t secondsLeft) {
    moveCursor(middleRow, countdownColumn, false);
    putText(timeLeftText(secondsLeft));
}

void countdownStep() {
    double left = timeLeft();
    if (secondsLeftShown > countdownLength && left > countdownLength) {
        // Between the key and the clock's next turn: the length shows, and
        // the first step, with its signal, waits for the turn.
        showTimeLeft(countdownLength);
        requestTickAt(countdownTarget - countdownLength);
        return;
    }
    auto secondsLeft = static_cast<std::int16_t>(left <= 0.0 ? 0 : std::min<double>(std::ceil(left), countdownLength));
    if (secondsLeft < secondsLeftShown) {
        showTimeLeft(secondsLeft);
        // A late tick may have stepped over marks: only the latest one
        // passed is signalled, with the latest reminder passed.
        const Mark* signal = nullptr;
        const char* message = nullptr;
        for (const Mark& mark : marks) {
            if (mark.secondsLeft < secondsLeft || mark.secondsLeft >= secondsLeftShown) continue;
            signal = &mark;
            if (mark.message != nullptr) message = mark.message;
        }
        secondsLeftShown = secondsLeft;
        if (secondsLeft == 0) {
            // The whole second at which zero fell, however late this tick.
            startTime = static_cast<float>(std::fmod(countdownTarget, secondsPerDay));
        }
        if (signal != nullptr) soundSignal(signal->sound);
        if (message != nullptr) centreText(message, messageRow, true);
        if (secondsLeft == 0) {
            countdownRunning = flagFalse;
            return;
        }
    }
    requestTickAt(countdownTarget - (secondsLeftShown - 1));
}

}  // namespace

void setCountdown(std::int16_t length) {
    countdownTarget = std::ceil(clockSeconds()) + length;
    countdownLength = length;
    secondsLeftShown = static_cast<std::int16_t>(length + 1);
}

void clockTick() {
    int row = cursorRow();
    int column = cursorColumn();
    // Shown or hidden as the screen has it, not as cursorVisible says: a
    // cursor must not come or go a second after the screen it belongs to.
    bool shown = screen.cursorShown;
    setTextColours(normalForeground, screenBackground);
    moveCursor(statusRow, clockColumn, false);
    putText(clockText());
    setTextColours(currentForeground, currentBackground);
    moveCursor(row, column, shown);
    if (countdownRunning == 0) return;
    if (startSequenceRunning()) {
        startSequenceStep();
    } else {
        countdownStep();
    }
}

}  // namespace halvex
