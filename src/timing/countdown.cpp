// The countdown menu: the time sheet and the three start sequences. The
// countdown screen only waits, and in a race of fleets passes on the
// officer's recall and postponement keys; the clock tick counts down,
// signals and records the starts.
#include "timing/countdown.h"

#include <cstdint>
#include <string>

#include "core/race_data.h"
#include "core/time_values.h"
#include "platform/platform.h"
#include "timing/clock_tick.h"
#include "timing/start_sequence.h"
#include "timing/time_sheet.h"
#include "ui/key_table.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// Countdown lengths in seconds for menu items 2, 3 and 4.
const std::int16_t countdownLengths[] = {310, 300, 60};

// In a race of fleets, each item's sequence in minutes (0: as the race is
// set up) and the seconds before the first warning signal.
struct FleetCountdown {
    int minutes;
    int leadIn;
};
const FleetCountdown fleetCountdowns[] = {{0, 10}, {0, 0}, {1, 0}};

AfterKey cancelCountdown() {
    countdownRunning = flagFalse;
    return AfterKey::leave;
}

AfterKey generalRecall() {
    signalGeneralRecall();
    return AfterKey::stay;
}

AfterKey individualRecall() {
    signalIndividualRecall();
    return AfterKey::stay;
}

AfterKey postponement() {
    signalPostponement();
    return AfterKey::stay;
}

// The first row alone is the countdown of a race of one fleet; the others
// serve only a race of fleets.
// clang-format off
const ScreenKey screenKeys[] = {
    {"Escape", &KeyCodes::escape, {"Press Escape to cancel countdown", 14, 22},
     "cancel the countdown; the start time stays as it was", cancelCountdown},
    {"F5", &KeyCodes::f5, {"F5 = General recall", 23, 8},
     "fleets: general recall of the latest start; again, flag down", generalRecall},
    {"F6", &KeyCodes::f6, {"F6 = Individual recall (X)", 23, 31},
     "fleets: X flag for the latest start; again, X down", individualRecall},
    {"F7", &KeyCodes::f7, {"F7 = Postpone (AP)", 23, 61},
     "fleets: postpone the fleets not yet started; again, AP down", postponement},
};
// clang-format on
constexpr std::size_t singleFleetKeys = 1;

// However the screen is left, the tick no longer steps a sequence.
struct StartSequenceShown {
    explicit StartSequenceShown(const FleetCountdown& countdown) {
        beginStartSequence(countdown.minutes == 0 ? raceSetUp.sequenceMinutes : countdown.minutes, countdown.leadIn);
    }
    ~StartSequenceShown() { endStartSequence(); }
    StartSequenceShown(const StartSequenceShown&) = delete;
    StartSequenceShown& operator=(const StartSequenceShown&) = delete;
};

// True when the count reached its end, false when it was cancelled.
bool runCountdown(std::span<const ScreenKey> keys) {
    showCursor(false);
    countdownRunning = flagTrue;
    requestTickAt(clockSeconds());
    for (;;) {
        runTickIfDue();
        if (countdownRunning == 0) return true;
        std::string key = readKey();
        if (actOnKey(keys, key) == AfterKey::leave) return false;
        if (key.empty()) idle();
    }
}

// The window with Escape's line in it; the keys of a race of fleets below
// it, on the screen's colours.
void drawCountdownScreen(std::span<const ScreenKey> keys) {
    openScreen(Opening::withStatusLine);
    drawWindowAt(20, 10, 40, 5, "CountDown Timer");
    drawKeyBar(keys.first(singleFleetKeys));
    setColours(normalForeground, screenBackground);
    drawKeyBar(keys.subspan(singleFleetKeys));
    setColours(normalForeground, windowBackground);
}

// True when the countdown reached zero, false when it was cancelled.
bool countdownScreen() {
    const auto keys = countdownKeys.first(singleFleetKeys);
    drawCountdownScreen(keys);
    return runCountdown(keys);
}

// True once every fleet has started, false when it was cancelled.
bool startSequenceScreen(const FleetCountdown& countdown) {
    const StartSequenceShown shown(countdown);
    drawCountdownScreen(countdownKeys);
    drawStartSequence();
    return runCountdown(countdownKeys);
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
        } else if (choice >= 2 && choice <= 4 && raceHasFleets()) {
            if (startSequenceScreen(fleetCountdowns[choice - 2])) {
                notice = "All fleets started, the last at " + formatTime(latestStartRecorded());
            }
        } else if (choice >= 2 && choice <= 4) {
            setCountdown(countdownLengths[choice - 2]);
            if (countdownScreen()) notice = "Race started at " + formatTime(startTime);
        } else {
            return;
        }
    }
}

}  // namespace halvex
