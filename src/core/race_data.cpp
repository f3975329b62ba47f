// The race data and program-wide values, with their start-up values.
#include "core/race_data.h"

#include <charconv>

#include "platform/scan_codes.h"

namespace halvex {

// Holds the one race in memory and the program-wide values as globals, and answers questions about
// them: whether a record is in use, which fleet a boat sails in, and from that its start, laps and
// lap times. Boats, classes and fleets are counted from 1, so the arrays have one element more
// than their limit. The fleet answers all go through fleetOf, which depends on fleetCount and the
// fleets' rules. resetRaceData gives everything its start-up value, and runs once before main.
std::array<Competitor, maxCompetitors + 1> competitors;
std::array<HandicapEntry, maxClasses + 1> handicapTable;
std::array<std::int16_t, maxCompetitors + 1> order;
std::vector<std::int32_t> waitingFinishes;

std::string raceName;
std::string raceDate;
std::string raceOfficer;

std::array<Fleet, maxFleets + 1> fleets;
std::int16_t fleetCount;
// Another name for the first fleet's start, not a copy: setting either sets both, and clearing the
// fleets clears this too. It stays valid because the array's elements never move.
float& startTime = fleets[1].startTime;
RaceSetUp raceSetUp;

std::string dataPath;
std::string raceFileName;
std::string raceFileExtension;
std::string savedRaceText;

KeyCodes keyCodes;
std::string formFeed;

std::int16_t normalForeground;
std::int16_t windowBackground;
std::int16_t highlightBackground;
std::int16_t screenBackground;
std::int16_t shadowForeground;
std::int16_t currentForeground;
std::int16_t currentBackground;

Flag monochromeScheme;
Flag cursorVisible;
Flag errorFlag;
std::int16_t errorNumber;
Flag reopenFileMenu;
Flag countdownRunning;
Flag lapCorrection;
std::int16_t lastScored;
std::array<Flag, maxFleets + 1> fleetLapCorrection;
std::array<std::int16_t, maxFleets + 1> fleetLastScored;
Flag starMode;
std::int16_t mainSelection;

void appendPrintableText(std::string& out, std::string_view text) {
    out += text;
    // Through a pointer of its own: a store through the string's would have
    // the compiler read the string's length and place again each time.
    char* const end = out.data() + out.size();
    // Starts at the text just added, so whatever the string held before is left as it was.
    for (char* ch = end - text.size(); ch != end; ++ch) {
        const auto b = static_cast<unsigned char>(*ch);
        if (b < 32 || b == 127) *ch = '?';
    }
}

std::string printableText(std::string_view text) {
    std::string shown;
    appendPrintableText(shown, text);
    return shown;
}

void appendDecimal(std::string& out, long long n) {
    // Room enough for the longest 64-bit number, 20 characters with its sign, so the conversion
    // cannot run out of space.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    // By its length: given two pointers, append takes its slower path for
    // any iterators.
    out.append(digits, static_cast<std::size_t>(end - digits));
}

void appendNumberForm(std::string& out, long long n) {
    // The blank stands where a minus would: 5 gives " 5 " and -5 gives "-5 ".
    if (n >= 0) out += ' ';
    appendDecimal(out, n);
    out += ' ';
}

std::string numberForm(long long n) {
    std::string form;
    appendNumberForm(form, n);
    return form;
}

bool enteredCompetitor(const Competitor& c) { return starMode ? !c.helm.blank() : c.handicap > 0; }

// A finish time or a result code alone is enough to count. The elapsed and corrected times and the
// fleet number are not asked, so a record holding nothing else is free.
bool recordInUse(const Competitor& c) {
    return !c.helm.blank() || !c.crew.blank() || !c.sailNo.blank() || !c.boatClass.blank() || !c.resultCode.blank() ||
           c.handicap != 0 || c.finishTime != 0 || c.laps != 0;
}

std::optional<std::int16_t> classHandicap(std::string_view className) {
    const std::string key = comparedForm(className);
    // Unused rows of the table have blank names, which an empty key would match.
    if (key.empty()) return std::nullopt;
    for (int k = 1; k <= maxClasses; ++k) {
        if (removeBlanks(handicapTable[k].className.stored()) == key) return handicapTable[k].handicapNumber;
    }
    return std::nullopt;
}

void fillKeyCodes() {
    keyCodes.enter = "\r";
    keyCodes.escape = "\x1b";
    keyCodes.space = " ";
    keyCodes.up = extendedKeyText(scanCode::up);
    keyCodes.down = extendedKeyText(scanCode::down);
    keyCodes.left = extendedKeyText(scanCode::left);
    keyCodes.right = extendedKeyText(scanCode::right);
    keyCodes.pageUp = extendedKeyText(scanCode::pageUp);
    keyCodes.pageDown = extendedKeyText(scanCode::pageDown);
    keyCodes.home = extendedKeyText(scanCode::home);
    keyCodes.end = extendedKeyText(scanCode::end);
    keyCodes.deleteKey = extendedKeyText(scanCode::deleteKey);
    keyCodes.backspace = "\x08";
    keyCodes.f1 = extendedKeyText(scanCode::f1);
    keyCodes.f2 = extendedKeyText(scanCode::f2);
    keyCodes.f3 = extendedKeyText(scanCode::f3);
    keyCodes.f4 = extendedKeyText(scanCode::f4);
    keyCodes.f5 = extendedKeyText(scanCode::f5);
    keyCodes.f6 = extendedKeyText(scanCode::f6);
    keyCodes.f7 = extendedKeyText(scanCode::f7);
    keyCodes.f8 = extendedKeyText(scanCode::f8);
    keyCodes.f9 = extendedKeyText(scanCode::f9);
    keyCodes.f10 = extendedKeyText(scanCode::f10);
}

void resetOrder() {
    for (int k = 1; k <= maxCompetitors; ++k) order[k] = static_cast<std::int16_t>(k);
}

// Everything goes but the finish time, so a record that has one still counts as in use afterwards.
// blankRace assigns whole new records instead, and so drops the times as well.
void blankCompetitor(Competitor& c) {
    const std::int32_t finish = c.finishTime;
    c = Competitor{};
    c.finishTime = finish;
}

void clearCompetitors() {
    for (int k = 1; k <= maxCompetitors; ++k) {
        order[k] = static_cast<std::int16_t>(k);
        blankCompetitor(competitors[k]);
    }
}

bool raceHasFleets() { return fleetCount > 1; }

bool fleetRuleTakes(const Fleet& fleet, const Competitor& c) {
    switch (fleet.rule) {
        case FleetRule::otherBoats: return true;
        case FleetRule::classes: {
            const std::string boatClass = comparedForm(c.boatClass.stored());
            // Without this, a boat with no class would match an empty list or an empty item in
            // one.
            if (boatClass.empty()) return false;
            std::string_view listed = fleet.classes;
            while (true) {
                const auto comma = listed.find(',');
                // Compared before the end of the list is tested, since the last item has no comma
                // after it. With LASER,TOPPER a Topper fails on the first item, then matches the
                // remaining TOPPER.
                if (comparedForm(listed.substr(0, comma)) == boatClass) return true;
                if (comma == std::string_view::npos) return false;
                listed.remove_prefix(comma + 1);
            }
        }
        case FleetRule::handicaps:
            // Both limits are inclusive, and a limit of 0 is open: 1000 and 0 take every handicap
            // from 1000 up. A boat without a handicap is not taken even when both are open.
            return c.handicap > 0 && (fleet.lowestHandicap == 0 || c.handicap >= fleet.lowestHandicap) &&
                   (fleet.highestHandicap == 0 || c.handicap <= fleet.highestHandicap);
    }
    return false;
}

// The boat's own fleet number goes before the rules, but counts only within the race's fleets: in
// a race of three, a 5 is ignored and the rules decide. Among fleets with the same kind of rule
// the lowest number wins. The result is 1 when nothing takes the boat, so it can index the fleets
// directly.
std::int16_t fleetOf(const Competitor& c) {
    if (!raceHasFleets()) return 1;
    if (c.fleet >= 1 && c.fleet <= fleetCount) return c.fleet;
    // A list of classes is asked before a range of handicaps, whatever the
    // order of starting: it names the boats it takes, so a junior fleet of
    // Toppers keeps them from the fleet of their handicap.
    for (const FleetRule rule : {FleetRule::classes, FleetRule::handicaps, FleetRule::otherBoats}) {
        for (std::int16_t k = 1; k <= fleetCount; ++k) {
            if (fleets[k].rule == rule && fleetRuleTakes(fleets[k], c)) return k;
        }
    }
    return 1;
}

float boatStartTime(const Competitor& c) { return fleets[fleetOf(c)].startTime; }

// The first lap runs from the boat's start, each later one from the crossing before it: a start of
// 36000 with crossings at 36600 and 37250 gives 600 and 650. The crossings must be in order of
// time, or a lap comes out negative.
std::vector<std::int32_t> lapSeconds(const Competitor& c, const std::vector<std::int32_t>& crossings) {
    std::vector<std::int32_t> laps;
    auto from = static_cast<std::int32_t>(boatStartTime(c));
    for (const std::int32_t crossing : crossings) {
        laps.push_back(crossing - from);
        from = crossing;
    }
    return laps;
}

// Laps of 0 mean none were recorded for the boat itself, so its fleet's course decides.
std::int16_t boatLaps(const Competitor& c) { return c.laps != 0 ? c.laps : fleets[fleetOf(c)].courseLaps; }

// A race of one fleet counts as started whatever its start time; with more, a start of 0 means not
// yet.
bool fleetStarted(int fleet) { return !raceHasFleets() || fleets[fleet].startTime != 0.0f; }

std::string fleetName(int fleet) {
    const std::string own = fleets[fleet].name.trimmed();
    return own.empty() ? "Fleet " + std::to_string(fleet) : own;
}

void clearErrorState() {
    errorNumber = 0;
    errorFlag = flagFalse;
}

void useSchemeColours(const SchemeColours& scheme) {
    normalForeground = scheme.normalForeground;
    windowBackground = scheme.windowBackground;
    highlightBackground = scheme.highlightBackground;
    screenBackground = scheme.screenBackground;
    shadowForeground = scheme.shadowForeground;
}

void blankRace() {
    competitors = {};
    resetOrder();
    waitingFinishes.clear();
    raceName.clear();
    raceDate.clear();
    raceOfficer.clear();
    fleets = {};
    fleetCount = 1;
    raceSetUp = {};
    // Has to follow the clearing of the fleets, which sets this same value to its blank state.
    startTime = defaultStartTime;
}

void resetRaceData() {
    blankRace();
    handicapTable = {};
    dataPath = defaultDataPath;
    raceFileName.clear();
    raceFileExtension = defaultRaceFileExtension;
    savedRaceText.clear();
    fillKeyCodes();
    formFeed = "\f";
    useSchemeColours(colourSchemeColours);
    // useSchemeColours leaves the current colours alone, so they are set here.
    currentForeground = colourSchemeColours.normalForeground;
    currentBackground = colourSchemeColours.screenBackground;
    monochromeScheme = flagFalse;
    cursorVisible = flagFalse;
    clearErrorState();
    reopenFileMenu = flagFalse;
    countdownRunning = flagFalse;
    lapCorrection = flagFalse;
    lastScored = 0;
    fleetLapCorrection = {};
    fleetLastScored = {};
    starMode = flagFalse;
    mainSelection = 1;
}

namespace {

// Defined after every value above, so it runs once they are constructed.
[[maybe_unused]] const bool startUpValuesSet = (resetRaceData(), true);

}  // namespace

}  // namespace halvex
