// The countdown menu: the time sheet and the three start sequences. The
// countdown screen only waits; the clock tick counts down, signals and
// records the start.
#include "timing/countdown.h"

#include <cstdint>
#include <string>

#include "core/race_data.h"
#include "platform/platform.h"
#include "timing/clock_tick.h"
#include "timing/time_sheet.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// Countdown lengths in seconds for menu items 2, 3 and 4.
const std::int16_t countdownLengths[] = {310, 300, 60};

void countdownScreen() {
    setColours(normalForeground, screenBackground);
    clearScreen();
    showFileName();
    drawWindowAt(20, 10, 40, 5, "CountDown Timer");
    putTextAt(14, 22, "Press Escape to cancel countdown");
    setColours(normalForeground, windowBackground);
    showCursor(false);
    countdownRunning = flagTrue;
    requestTickAt(clockSeconds());
    for (;;) {
        runTickIfDue();
        if (countdownRunning == 0) return;
        std::string key = readKey();
        if (key == keyCodes.escape) {
            countdownRunning = flagFalse;
            return;
        }
        if (key.empty()) idle();
    }
}

}  // namespace

void countdownMenu() {
    std::int16_t selection = 1;
    for (;;) {
        setColours(normalForeground, screenBackground);
        clearScreen();
        std::int16_t choice = selectMenu(selection);
        if (choice == 1) {
            timeSheet();
        } else if (choice >= 2 && choice <= 4) {
            setCountdown(countdownLengths[choice - 2]);
            countdownScreen();
        } else {
            return;
        }
    }
}

}  // namespace halvex
