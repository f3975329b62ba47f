// The race data and program-wide values, with their start-up values.
#include "core/race_data.h"

namespace halvex {

std::array<Competitor, maxCompetitors + 1> competitors;
std::array<HandicapEntry, maxClasses + 1> handicapTable;
std::array<std::int16_t, maxCompetitors + 1> order;

std::string raceName;
std::string raceDate;
std::string raceOfficer;
float startTime = 39600.0f;

std::string dataPath = "./";
std::string raceFileName;
std::string raceFileExtension = ".HVX";

KeyCodes keyCodes;
std::string formFeed = "\f";

std::int16_t normalForeground = 15;
std::int16_t windowBackground = 3;
std::int16_t highlightBackground = 13;
std::int16_t screenBackground = 1;
std::int16_t shadowForeground = 0;
std::int16_t currentForeground = 15;
std::int16_t currentBackground = 1;

Flag monochromeScheme = flagFalse;
Flag cursorVisible = flagFalse;
Flag errorFlag = flagFalse;
std::int16_t errorNumber = 0;
Flag reopenFileMenu = flagFalse;
Flag countdownRunning = flagFalse;
Flag lapCorrection = flagFalse;
std::int16_t lastScored = 0;
Flag starMode = flagFalse;
std::int16_t mainSelection = 1;

std::string trimBlanks(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

namespace {

std::string extendedKey(char scanCode) { return std::string(1, '\0') + scanCode; }

}  // namespace

void fillKeyCodes() {
    keyCodes.enter = "\r";
    keyCodes.escape = "\x1b";
    keyCodes.up = extendedKey(72);
    keyCodes.down = extendedKey(80);
    keyCodes.left = extendedKey(75);
    keyCodes.right = extendedKey(77);
    keyCodes.pageUp = extendedKey(73);
    keyCodes.pageDown = extendedKey(81);
    keyCodes.home = extendedKey(71);
    keyCodes.end = extendedKey(79);
    keyCodes.deleteKey = extendedKey(83);
    keyCodes.backspace = "\x08";
    keyCodes.f1 = extendedKey(59);
    keyCodes.f2 = extendedKey(60);
    keyCodes.f3 = extendedKey(61);
    keyCodes.f4 = extendedKey(62);
    keyCodes.f5 = extendedKey(63);
    keyCodes.f6 = extendedKey(64);
    keyCodes.f7 = extendedKey(65);
    keyCodes.f8 = extendedKey(66);
    keyCodes.f10 = extendedKey(68);
}

void resetOrder() {
    for (int k = 1; k <= maxCompetitors; ++k) order[k] = static_cast<std::int16_t>(k);
}

void clearCompetitors() {
    for (int k = 1; k <= maxCompetitors; ++k) {
        order[k] = static_cast<std::int16_t>(k);
        Competitor& c = competitors[k];
        c.helm = "";
        c.crew = "";
        c.sailNo = "";
        c.boatClass = "";
        c.resultCode = "";
        c.handicap = 0;
        c.elapsedTime = 0;
        c.correctedTime = 0;
        c.laps = 0;
    }
}

void clearErrorState() {
    errorNumber = 0;
    errorFlag = flagFalse;
}

void resetRaceData() {
    competitors = {};
    handicapTable = {};
    resetOrder();
    raceName.clear();
    raceDate.clear();
    raceOfficer.clear();
    startTime = 39600.0f;
    dataPath = "./";
    raceFileName.clear();
    raceFileExtension = ".HVX";
    fillKeyCodes();
    formFeed = "\f";
    normalForeground = 15;
    windowBackground = 3;
    highlightBackground = 13;
    screenBackground = 1;
    shadowForeground = 0;
    currentForeground = 15;
    currentBackground = 1;
    monochromeScheme = flagFalse;
    cursorVisible = flagFalse;
    clearErrorState();
    reopenFileMenu = flagFalse;
    countdownRunning = flagFalse;
    lapCorrection = flagFalse;
    lastScored = 0;
    starMode = flagFalse;
    mainSelection = 1;
}

}  // namespace halvex
