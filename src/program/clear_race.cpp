// The Clear menu: between two races the officer either keeps the entries
// and wipes the last race's results, or starts from nothing.
#include "program/clear_race.h"

#include <cstdint>

#include "core/race_data.h"
#include "files/race_file.h"
#include "platform/platform.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// The laps and result codes go with the times: they belong to the race,
// not to the entry. The finish line's waiting finishes are times too.
void clearTimes() {
    resetOrder();
    waitingFinishes.clear();
    for (int k = 1; k <= maxCompetitors; ++k) {
        Competitor& c = competitors[k];
        c.elapsedTime = 0;
        c.finishTime = 0;
        c.correctedTime = 0;
        c.laps = 0;
        c.crossings.clear();
        c.resultCode = "";
    }
    // A shortened course ends with its race.
    for (Fleet& f : fleets) f.shortened = flagFalse;
}

// Finish times or result codes that no race file holds would be lost for
// good by a slip of the key.
bool timesUnsaved() {
    if (!waitingFinishes.empty()) return true;  // no race file holds them
    if (raceSaved()) return false;
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[k];
        if (c.finishTime != 0 || !c.resultCode.blank()) return true;
    }
    return false;
}

bool areYouSure(const char* title) {
    showMessage(title, " Are you sure <Y/N> ", "", "", "");
    return answeredYes();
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
            if (!timesUnsaved() || areYouSure("CLEAR TIMES")) clearTimes();
            break;
        case 2:
            if (areYouSure("CLEAR ALL")) clearAll();
            break;
        default: break;
    }
}

}  // namespace halvex
