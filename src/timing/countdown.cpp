// The countdown menu: the time sheet and the three start sequences. The
// countdown screen only waits; the clock tick counts down, signals and
// records the start.
#include "timing/countdown.h"

#include <cstdint>
#include <string>

#include "core/race_data.h"
#include "core/time_values.h"
#include "platform/platform.h"
#include "timing/clock_tick.h"
#include "timing/time_sheet.h"
#include "ui/key_table.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// Countdown lengths in seconds for menu items 2, 3 and 4.
const std::int16_t countdownLengths[] = {310, 300, 60};

AfterKey cancelCountdown() {
    countdownRunning = flagFalse;
    return AfterKey::leave;
}

// clang-format off
const ScreenKey screenKeys[] = {
    {"Escape", &KeyCodes::escape, {"Press Escape to cancel countdown", 14, 22},
     "cancel the countdown; the start time stays as it was", cancelCountdown},
};
// clang-format on

// True when the countdown reached zero, false when it was cancelled.
bool countdownScreen() {
    openScreen(Opening::withStatusLine);
    drawWindowAt(20, 10, 40, 5, "CountDown Timer");
    drawKeyBar(countdownKeys);
    setColours(normalForeground, windowBackground);
    showCursor(false);
    countdownRunning = flagTrue;
    requestTickAt(clockSeconds());
    for (;;) {
        runTickIfDue();
        if (countdownRunning == 0) return true;
        std::string key = readKey();
        if (actOnKey(countdownKeys, key) == AfterKey::leave) return false;
        if (key.empty()) idle();
    }
}

}  // namespace

constinit const std::span<const ScreenKey> countdownKeys = screenKeys;

void countdownMenu() {
    std::int16_t selection = 1;
    // After a start, the menu tells the time recorded until the next key.
    std::string notice;
    for (;;) {
        openScreen();
        std::int16_t choice = selectMenu(selection, notice);
        notice.clear();
        if (choice == 1) {
            timeSheet();
        } else if (choice >= 2 && choice <= 4) {
            setCountdown(countdownLengths[choice - 2]);
            if (countdownScreen()) notice = "Race started at " + formatTime(startTime);
        } else {
            return;
        }
    }
}

}  // namespace halvex
