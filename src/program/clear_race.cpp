// The Clear menu: between two races the officer either keeps the entries
// and wipes the last race's results, or starts from nothing.
#include "program/clear_race.h"

#include <cstdint>

#include "core/race_data.h"
#include "platform/platform.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// The laps and result codes go with the times: they belong to the race,
// not to the entry.
void clearTimes() {
    resetOrder();
    for (int k = 1; k <= maxCompetitors; ++k) {
        Competitor& c = competitors[k];
        c.elapsedTime = 0;
        c.finishTime = 0;
        c.correctedTime = 0;
        c.laps = 0;
        c.resultCode = "";
    }
}

// Keeps the start time, the class table, the data path and the flags.
void clearAll() {
    clearTimes();
    clearCompetitors();
    raceDate = "";
    raceName = "";
    raceOfficer = "";
    raceFileName = "-";
}

}  // namespace

void clearRace() {
    std::int16_t selection = 1;
    openScreen();
    switch (selectMenu(selection)) {
        case 1:
            clearTimes();
            break;
        case 2:
            showMessage("CLEAR ALL", " Are you sure <Y/N> ", "", "", "");
            if (answeredYes()) clearAll();
            break;
        default:
            break;
    }
}

}  // namespace halvex
