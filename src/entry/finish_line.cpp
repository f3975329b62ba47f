// The finish line. Space takes the time of day at once, so that a crossing
// costs one key; the boat is named afterwards, with its sail number and
// Enter, and gets the oldest finish still waiting. The window lists every
// finish of the race in order, waiting ones with "?" for the boat. Its keys
// and their key bar are one table; anything else typed goes to the sail
// number (Space never does: a blank is no part of a sail number here).
// A crossing cannot be had again, so Space notes one whatever is open: the
// boxes of the finish line wait on for their answer, and a window too small
// for the screen passes it.
// Boats of every fleet cross mixed and share the one list; in a race of
// fleets each finish shows the boat's fleet, a boat of a fleet without a
// start is refused, and the boats still racing are counted and listed;
// after an X flag at a start, the boats named over the line get OCS.
// Where a fleet's laps are counted, each crossing of its boats is a finish
// of its own in the list: a boat named again sails one lap more, until it
// has the course's laps or the course is shortened, and a crossing named by
// mistake is taken back with Delete, its time waiting again.
#include "entry/finish_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"
#include "errors/error_trap.h"
#include "platform/error_codes.h"
#include "platform/platform.h"
#include "ui/fields.h"
#include "ui/geometry.h"
#include "ui/key_table.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

constexpr int windowColumn = 3;
constexpr int windowRow = 3;
constexpr int windowWidth = 74;
constexpr int windowHeight = 16;
// The count of boats still racing, on the window's top frame: it ends two
// columns before the corner.
constexpr int countEnd = windowColumn + windowWidth - 3;
constexpr std::size_t countWidth = 20;
constexpr int headerRow = windowRow + 1;
constexpr int firstListRow = headerRow + 1;
constexpr int listRows = windowRow + windowHeight - firstListRow;
constexpr int textColumn = windowColumn + 2;
constexpr int lineWidth = windowWidth - 4;
constexpr int typedRow = 21;
constexpr const char* typedLabel = "Sail number (/laps): ";
constexpr int typedColumn = textColumn + 21;
// A sail number of ten characters, "/" and laps.
constexpr std::size_t typedWidth = 13;
// In a race of fleets the class gives up room to the fleet.
constexpr std::size_t fleetClassWidth = 12;
constexpr std::size_t fleetWidth = 7;

// One line of the window: a finish of a boat, or one still waiting.
struct Finish {
    std::int32_t time = 0;
    std::int16_t competitor = 0;  // 0: waiting
    std::size_t waiting = 0;      // its place among the waiting finishes
    std::size_t crossing = 0;     // of a boat whose laps are counted: which of its crossings
};

struct FinishLine {
    std::vector<Finish> finishes;  // in finishing order
    std::size_t bar = 0;           // the finish under the bar
    // The bar shows once Up or Down has moved it: at each crossing the
    // screen changes by the new finish's row alone, and so answers Space
    // as fast as a key can be answered.
    bool barShown = false;
    std::size_t top = 0;  // finishes above the first list row
    std::string typed;    // the sail number being typed
    // The keys of the table this race has: a race of one fleet lacks the
    // keys of fleets, and a race without an X flag the key that gives OCS.
    std::vector<ScreenKey> keys;
};
FinishLine line;

// The boats named here so far, in the order they were named. A finish time
// holds whole seconds, and boats that cross within one second keep the
// order in which they crossed only through this.
std::vector<std::int16_t> namingOrder;

// A boat as it was before each naming here, newest last, so that a
// crossing taken back leaves the boat exactly as it was, laps typed after
// "/" and all. A naming is undone only while the boat's crossings are
// still those it left: the editor or another race may have changed them.
struct Naming {
    std::int16_t boat = 0;
    std::int32_t time = 0;
    std::int16_t laps = 0;
    std::int32_t finishTime = 0;
    std::vector<std::int32_t> crossings;
    std::vector<std::int32_t> crossingsAfter;
};
std::vector<Naming> namings;

// The time of day each fleet's course was shortened: a boat's crossing
// from then is its finish. The race keeps only the S flag, so for a race
// loaded with the flag up the finish line takes the time it opened.
std::array<std::int32_t, maxFleets + 1> shortenedAt{};

// True when the boat's fleet counts every crossing of the line.
bool lapsCounted(const Competitor& c) { return fleets[fleetOf(c)].courseLaps > 0; }

bool raceCountsLaps() {
    for (int k = 1; k <= fleetCount; ++k) {
        if (fleets[k].courseLaps > 0) return true;
    }
    return false;
}

bool raceShortened() {
    for (int k = 1; k <= fleetCount; ++k) {
        if (fleets[k].courseLaps > 0 && fleets[k].shortened) return true;
    }
    return false;
}

// The boat's crossings as the list shows them. The finish time rules: one
// given in the editor ends them, and a boat without crossings of its own
// crossed once, at its finish.
std::vector<std::int32_t> crossingsOf(const Competitor& c) {
    if (c.finishTime <= 0) return {};
    std::vector<std::int32_t> crossings = c.crossings;
    if (crossings.empty()) return {c.finishTime};
    crossings.back() = c.finishTime;
    return crossings;
}

// The laps the boat has sailed: those typed after "/", else its crossings.
std::size_t lapsSailed(const Competitor& c) {
    return c.laps > 0 ? static_cast<std::size_t>(c.laps) : crossingsOf(c).size();
}

// True when the boat is done with the course: it has a finish, and where
// laps are counted it has sailed them, or crossed since the course was
// shortened.
bool hasFinished(const Competitor& c) {
    if (c.finishTime <= 0) return false;
    const int k = fleetOf(c);
    const Fleet& f = fleets[k];
    if (f.courseLaps <= 0) return true;
    if (lapsSailed(c) >= static_cast<std::size_t>(f.courseLaps)) return true;
    return f.shortened && c.finishTime >= shortenedAt[static_cast<std::size_t>(k)];
}

// Where a boat stands among the finishes of its second: those named here
// as they were named, then any other by its number.
std::size_t rankInSecond(std::int16_t competitor) {
    const auto named = std::find(namingOrder.begin(), namingOrder.end(), competitor);
    if (named != namingOrder.end()) return static_cast<std::size_t>(named - namingOrder.begin());
    return namingOrder.size() + static_cast<std::size_t>(competitor);
}

// Every finish time of the race and every waiting finish, by time; within a
// second the boats' come first, then the waiting ones as they were noted
// (each waiting finish crossed after every boat named from its second).
std::vector<Finish> finishingOrder() {
    std::vector<Finish> finishes;
    for (std::int16_t n = 1; n <= maxCompetitors; ++n) {
        const Competitor& c = competitors[n];
        if (c.finishTime <= 0) continue;
        if (!lapsCounted(c)) {
            finishes.push_back({c.finishTime, n, 0, 0});
            continue;
        }
        const std::vector<std::int32_t> crossings = crossingsOf(c);
        for (std::size_t k = 0; k < crossings.size(); ++k) finishes.push_back({crossings[k], n, 0, k});
    }
    for (std::size_t k = 0; k < waitingFinishes.size(); ++k) finishes.push_back({waitingFinishes[k], 0, k, 0});
    std::stable_sort(finishes.begin(), finishes.end(), [](const Finish& a, const Finish& b) {
        if (a.time != b.time) return a.time < b.time;
        if ((a.competitor == 0) != (b.competitor == 0)) return b.competitor == 0;
        if (a.competitor == 0) return false;
        return rankInSecond(a.competitor) < rankInSecond(b.competitor);
    });
    return finishes;
}

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The lap a crossing ends, of the course's: "lap 2/3". The last crossing
// ends the laps the boat has sailed, which "/" may have set.
std::string lapText(const Finish& f) {
    const Competitor& c = competitors[f.competitor];
    if (!lapsCounted(c)) return "";
    const std::size_t count = crossingsOf(c).size();
    const std::size_t lap = f.crossing + 1 == count ? lapsSailed(c) : f.crossing + 1;
    return "lap " + std::to_string(lap) + "/" + std::to_string(fleets[fleetOf(c)].courseLaps);
}

// The widths of the boat's columns where laps are counted: the helm and
// the class give up room to the lap.
struct LapColumns {
    std::size_t helm;
    std::size_t boatClass;
};
LapColumns lapColumns() { return raceHasFleets() ? LapColumns{11, 10} : LapColumns{18, 12}; }

std::string finishText(std::size_t place, const Finish& f) {
    char number[32];
    std::snprintf(number, sizeof number, "%3zu", place);
    std::string text = std::string(number) + "  " + formatTime(static_cast<float>(f.time)) + "  ";
    if (f.competitor == 0) {
        text += "?";
    } else {
        const Competitor& c = competitors[f.competitor];
        if (raceCountsLaps()) {
            const LapColumns w = lapColumns();
            text += c.sailNo.str() + "  " + padded(c.helm.trimmed(), w.helm) + "  " +
                    padded(c.boatClass.trimmed(), w.boatClass) + "  ";
            if (raceHasFleets()) text += padded(fleetName(fleetOf(c)), fleetWidth) + "  ";
            text += lapText(f);
            text.resize(static_cast<std::size_t>(lineWidth), ' ');
            return text;
        }
        text += c.sailNo.str() + "  " + c.helm.str() + "  ";
        if (raceHasFleets()) {
            text += padded(c.boatClass.str(), fleetClassWidth) + "  " + padded(fleetName(fleetOf(c)), fleetWidth);
        } else {
            text += c.boatClass.str();
        }
    }
    text.resize(static_cast<std::size_t>(lineWidth), ' ');
    return text;
}

// The column heads, each over its column of finishText.
std::string listHeader() {
    if (raceCountsLaps()) {
        const LapColumns w = lapColumns();
        std::string text = padded("  #", 5) + padded("Time", 10) + padded("Sail No", 12) + padded("Helm", w.helm + 2) +
                           padded("Class", w.boatClass + 2);
        if (raceHasFleets()) text += padded("Fleet", fleetWidth + 2);
        return text + "Lap";
    }
    const std::string boat = padded("  #", 5) + padded("Time", 10) + padded("Sail No", 12) + padded("Helm", 22);
    if (!raceHasFleets()) return boat + "Class";
    return boat + padded("Class", fleetClassWidth + 2) + "Fleet";
}

// A boat on the water: its fleet has started and it has neither finished
// nor a result code. A finish noted and not yet named still counts here.
bool stillRacing(const Competitor& c) {
    return recordInUse(c) && !hasFinished(c) && c.resultCode.blank() && fleetStarted(fleetOf(c));
}

std::size_t stillRacingCount() {
    std::size_t count = 0;
    for (std::int16_t n = 1; n <= maxCompetitors; ++n) count += stillRacing(competitors[n]) ? 1 : 0;
    return count;
}

std::string stillRacingTitle() { return "Still racing: " + std::to_string(stillRacingCount()); }

// The count on the top frame, in a race of fleets; the frame is drawn again
// under it, as the count grows shorter.
void drawStillRacingCount() {
    if (!raceHasFleets()) return;
    const std::string text = " " + stillRacingTitle() + " ";
    setColours(normalForeground, windowBackground);
    putTextAt(windowRow, countEnd + 1 - static_cast<int>(countWidth),
              std::string(countWidth - text.size(), frameHorizontal) + text);
}

void drawList() {
    FinishLine& l = line;
    for (int i = 0; i < listRows; ++i) {
        const std::size_t k = l.top + static_cast<std::size_t>(i);
        const bool shown = k < l.finishes.size();
        fieldColours(shown && l.barShown && k == l.bar);
        putTextAt(firstListRow + i, textColumn,
                  shown ? finishText(k + 1, l.finishes[k]) : std::string(static_cast<std::size_t>(lineWidth), ' '));
    }
    fieldColours(false);
}

void drawTyped() {
    fieldColours(true);
    std::string text = line.typed;
    text.resize(typedWidth, ' ');
    putTextAt(typedRow, typedColumn, text);
    fieldColours(false);
    moveCursor(typedRow, typedColumn + static_cast<int>(line.typed.size()), true);
}

// How the list comes to show the newest finish: a screen opened shows as
// many as fit; a finish added below a full window scrolls it by half of
// it at once, so that the next crossings each add a row and move none.
enum class Scroll { fill, byHalf };

// The bar (not shown) on the newest finish, the list scrolled to show it.
void showNewest(Scroll scroll) {
    FinishLine& l = line;
    l.finishes = finishingOrder();
    l.bar = l.finishes.empty() ? 0 : l.finishes.size() - 1;
    l.barShown = false;
    const std::size_t count = l.finishes.size();
    if (scroll == Scroll::fill || l.top > l.bar) {
        l.top = count > listRows ? count - listRows : 0;
    } else if (l.bar >= l.top + listRows) {
        l.top = l.bar + 1 - listRows / 2;
    }
    drawList();
    drawTyped();
}

void drawScreen() {
    openScreen(Opening::withStatusLine);
    setColours(7, screenBackground);
    drawKeyBar(line.keys);
    setColours(normalForeground, screenBackground);
    drawWindowAt(windowColumn, windowRow, windowWidth, windowHeight,
                 raceShortened() ? "Finish line: course shortened (S)" : "Finish line");
    putTextAt(headerRow, textColumn, listHeader());
    drawStillRacingCount();
    setColours(normalForeground, screenBackground);
    putTextAt(typedRow, textColumn, typedLabel);
    showNewest(Scroll::fill);
}

void tellOnMessageRow(const std::string& text) {
    setColours(normalForeground, screenBackground);
    centreText(text, messageRow, false);
    drawTyped();
}

void clearMessageRow() { tellOnMessageRow(""); }

std::int32_t timeNow() { return static_cast<std::int32_t>(std::floor(clockSeconds())); }

void noteCrossing() { waitingFinishes.push_back(timeNow()); }

AfterKey noteFinish() {
    noteCrossing();
    showNewest(Scroll::byHalf);
    return AfterKey::stay;
}

const std::string& crossingKey();

// The answer to a box of the finish line. A crossing meanwhile is noted at
// once and the box waits on; the list shows it when the box has gone.
std::string boxKey() {
    for (;;) {
        std::string key = waitKey();
        if (key != crossingKey()) return key;
        noteCrossing();
    }
}

// Of several boats with one sail number, the one chosen from a short list
// (helm, class, and in a race of fleets the fleet) with Up, Down and Enter;
// 0 after Escape.
std::int16_t chooseBoat(const std::vector<std::int16_t>& boats, const std::string& sailNumber) {
    const int width = raceHasFleets() ? 60 : 48;
    const int height = static_cast<int>(boats.size()) + 3;
    const int column = centredColumn(width);
    const int row = centredRow(height);
    drawWindowAt(column, row, width, height, "Sail number " + sailNumber);
    putTextAt(row + height - 1, column + 2, "Up, Down: choose   Enter: this boat");
    std::size_t chosen = 0;
    for (;;) {
        for (std::size_t k = 0; k < boats.size(); ++k) {
            const Competitor& c = competitors[boats[k]];
            fieldColours(k == chosen);
            std::string text = c.helm.str() + "  " + c.boatClass.str();
            if (raceHasFleets()) text += "  " + fleetName(fleetOf(c));
            text.resize(static_cast<std::size_t>(width - 4), ' ');
            putTextAt(row + 1 + static_cast<int>(k), column + 2, text);
        }
        fieldColours(false);
        const std::string key = boxKey();
        if (key == keyCodes.up && chosen > 0) --chosen;
        if (key == keyCodes.down && chosen + 1 < boats.size()) ++chosen;
        if (key == keyCodes.enter) return boats[chosen];
        if (key == keyCodes.escape || key == keyCodes.f4) return 0;
    }
}

// Takes the laps off "1234/3"; false when what follows "/" is no number of
// laps.
bool splitLaps(std::string& sailNumber, std::int16_t& laps) {
    laps = 0;
    const std::size_t slash = sailNumber.find('/');
    if (slash == std::string::npos) return true;
    const std::string digits = trimBlanks(sailNumber.substr(slash + 1));
    sailNumber.resize(slash);
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    laps = static_cast<std::int16_t>(std::stoi(digits));
    return laps > 0;
}

// The boats with the sail number, compared in capitals without blanks.
std::vector<std::int16_t> boatsWithSailNumber(const std::string& sailNumber) {
    const std::string key = comparedForm(sailNumber);
    std::vector<std::int16_t> boats;
    for (std::int16_t n = 1; n <= maxCompetitors; ++n) {
        if (recordInUse(competitors[n]) && comparedForm(competitors[n].sailNo.stored()) == key) boats.push_back(n);
    }
    if (boats.empty()) tellOnMessageRow("No boat has sail number " + trimBlanks(sailNumber));
    return boats;
}

// Why the boat cannot have a finish at the time, or 0 when it can: its
// fleet has not started, or started after the time.
int refusalOfFinish(std::int16_t boat, std::int32_t time) {
    const Competitor& c = competitors[boat];
    if (!fleetStarted(fleetOf(c))) return errorFleetNotStarted;
    if (static_cast<double>(time) < boatStartTime(c)) return errorFinishBeforeStart;
    return 0;
}

void refuse(int refusal, std::int16_t boat) {
    refuseFinish(refusal, fleetOf(competitors[boat]));
    clearErrorState();
    drawTyped();
}

AfterKey nameFinish() {
    FinishLine& l = line;
    std::string sailNumber = l.typed;
    std::int16_t laps = 0;
    if (!splitLaps(sailNumber, laps)) {
        tellOnMessageRow("Laps after \"/\" must be a number from 1 to 99");
        return AfterKey::stay;
    }
    if (comparedForm(sailNumber).empty()) return AfterKey::stay;
    const std::vector<std::int16_t> withSailNumber = boatsWithSailNumber(sailNumber);
    if (withSailNumber.empty()) return AfterKey::stay;
    // The finish is settled at the Enter, and refused before any question
    // is asked. Crossings noted while a question waits come after it, and
    // wait for boats of their own.
    const bool waiting = !waitingFinishes.empty();
    const std::int32_t time = waiting ? waitingFinishes.front() : timeNow();
    // Of boats with one sail number only those that can have the finish
    // are offered; when none can, the first one's reason is told.
    std::vector<std::int16_t> boats;
    for (const std::int16_t n : withSailNumber) {
        if (refusalOfFinish(n, time) == 0) boats.push_back(n);
    }
    if (boats.empty()) {
        refuse(refusalOfFinish(withSailNumber.front(), time), withSailNumber.front());
        return AfterKey::stay;
    }
    std::int16_t boat = boats.front();
    if (boats.size() > 1) {
        boat = chooseBoat(boats, trimBlanks(sailNumber));
        drawScreen();
        if (boat == 0) return AfterKey::stay;
    }
    Competitor& c = competitors[boat];
    // A boat still sailing the course's laps is named at each crossing.
    const bool anotherLap = lapsCounted(c) && c.finishTime > 0 && !hasFinished(c);
    if (c.finishTime > 0 && !anotherLap) {
        showMessage("Finish time",
                    c.helm.trimmed() + " finished at " + formatTime(static_cast<float>(c.finishTime)) + ".",
                    "Replace that time? <Y/N>", "", "");
        const bool replace = isYes(boxKey());
        drawScreen();
        if (!replace) return AfterKey::stay;
    }
    if (lapsCounted(c)) {
        namings.push_back({boat, time, c.laps, c.finishTime, c.crossings, {}});
        std::vector<std::int32_t> crossings = crossingsOf(c);
        if (anotherLap || crossings.empty()) {
            crossings.push_back(time);
        } else {
            crossings.back() = time;
        }
        // A waiting finish older than the boat's last crossing takes its
        // place among them.
        std::sort(crossings.begin(), crossings.end());
        c.crossings = crossings;
        c.finishTime = crossings.back();
        namings.back().crossingsAfter = crossings;
        if (laps > 0) {
            c.laps = laps;
        } else if (anotherLap || c.laps == 0) {
            c.laps = static_cast<std::int16_t>(crossings.size());
        }
    } else {
        c.finishTime = time;
        if (laps > 0) c.laps = laps;
    }
    std::erase(namingOrder, boat);
    namingOrder.push_back(boat);
    if (waiting) waitingFinishes.erase(waitingFinishes.begin());
    l.typed.clear();
    clearMessageRow();
    drawStillRacingCount();
    showNewest(Scroll::byHalf);
    return AfterKey::stay;
}

// True when a fleet's start had boats over the line (the X flag): its
// boats may then be given OCS here.
bool overTheLineNoted() {
    for (int k = 1; k <= fleetCount; ++k) {
        if (fleets[k].overTheLine) return true;
    }
    return false;
}

// The boat whose sail number is typed gets OCS, when its fleet's start had
// boats over the line. A finish it has stays, for a code given by mistake;
// the code is what the results score.
AfterKey giveOcs() {
    FinishLine& l = line;
    const std::string sailNumber = trimBlanks(l.typed.substr(0, l.typed.find('/')));
    if (comparedForm(sailNumber).empty()) return AfterKey::stay;
    const std::vector<std::int16_t> withSailNumber = boatsWithSailNumber(sailNumber);
    if (withSailNumber.empty()) return AfterKey::stay;
    std::vector<std::int16_t> boats;
    for (const std::int16_t n : withSailNumber) {
        if (fleets[fleetOf(competitors[n])].overTheLine) boats.push_back(n);
    }
    if (boats.empty()) {
        tellOnMessageRow(fleetName(fleetOf(competitors[withSailNumber.front()])) + " had no boats over the line");
        return AfterKey::stay;
    }
    std::int16_t boat = boats.front();
    if (boats.size() > 1) {
        boat = chooseBoat(boats, sailNumber);
        drawScreen();
        if (boat == 0) return AfterKey::stay;
    }
    Competitor& c = competitors[boat];
    const std::string code = c.resultCode.trimmed();
    if (code != "OCS" && (!code.empty() || c.finishTime > 0)) {
        const std::string has = code.empty() ? " finished at " + formatTime(static_cast<float>(c.finishTime)) + "."
                                             : " has result code " + code + ".";
        showMessage("OCS", c.helm.trimmed() + has, "Give the boat OCS? <Y/N>", "", "");
        const bool give = isYes(boxKey());
        drawScreen();
        if (!give) return AfterKey::stay;
    }
    c.resultCode = "OCS";
    l.typed.clear();
    tellOnMessageRow(c.sailNo.trimmed() + " " + c.helm.trimmed() + ": OCS");
    drawStillRacingCount();
    drawTyped();
    return AfterKey::stay;
}

// The boats still racing, fleet by fleet: the fleet's name, their count and
// their sail numbers (shorter first, so that plain numbers are in order).
std::vector<std::string> stillRacingLines() {
    constexpr std::size_t nameWidth = 9;
    constexpr std::size_t sailWidth = 11;
    constexpr std::size_t perLine = 5;
    constexpr std::size_t numberWidth = 5;  // "%3zu" and two blanks
    std::vector<std::string> lines;
    for (int k = 1; k <= fleetCount; ++k) {
        const std::string name = padded(fleetName(k), nameWidth) + " ";
        if (!fleetStarted(k)) {
            lines.push_back(name + std::string(numberWidth, ' ') + "not started");
            continue;
        }
        std::vector<std::string> sailNumbers;
        for (std::int16_t n = 1; n <= maxCompetitors; ++n) {
            const Competitor& c = competitors[n];
            if (fleetOf(c) == k && stillRacing(c)) sailNumbers.push_back(c.sailNo.trimmed());
        }
        std::sort(sailNumbers.begin(), sailNumbers.end(), [](const std::string& a, const std::string& b) {
            const std::string x = comparedForm(a);
            const std::string y = comparedForm(b);
            return x.size() != y.size() ? x.size() < y.size() : x < y;
        });
        char count[16];
        std::snprintf(count, sizeof count, "%3zu  ", sailNumbers.size());
        std::string text = name + count;
        for (std::size_t i = 0; i < sailNumbers.size(); ++i) {
            if (i > 0 && i % perLine == 0) {
                lines.push_back(text);
                text = std::string(name.size() + numberWidth, ' ');
            }
            text += padded(sailNumbers[i], sailWidth);
        }
        lines.push_back(text);
    }
    if (!waitingFinishes.empty()) {
        lines.emplace_back();
        lines.push_back("Finishes noted and not yet named: " + std::to_string(waitingFinishes.size()));
    }
    return lines;
}

// The list of boats still racing in the finishes' window, page by page;
// any other key closes it.
AfterKey showStillRacing() {
    // The window's rows but a blank one and the one that says how to close.
    constexpr std::size_t pageLines = windowHeight - 3;
    const std::vector<std::string> lines = stillRacingLines();
    const std::size_t pages = (lines.size() + pageLines - 1) / pageLines;
    const std::string closing =
        pages > 1 ? "PgUp, PgDn: pages   Any other key: back to the finish line" : "Any key: back to the finish line";
    std::size_t page = 0;
    for (;;) {
        drawWindowAt(windowColumn, windowRow, windowWidth, windowHeight, stillRacingTitle());
        const std::size_t first = page * pageLines;
        for (std::size_t i = 0; i < pageLines && first + i < lines.size(); ++i) {
            putTextAt(firstListRow - 1 + static_cast<int>(i), textColumn, lines[first + i]);
        }
        putTextAt(windowRow + windowHeight - 1, textColumn, closing);
        drawTyped();
        const std::string key = boxKey();
        if (pages > 1 && key == keyCodes.pageDown) {
            page = std::min(page + 1, pages - 1);
        } else if (pages > 1 && key == keyCodes.pageUp) {
            page = page > 0 ? page - 1 : 0;
        } else {
            break;
        }
    }
    drawScreen();
    return AfterKey::stay;
}

AfterKey takeBackCharacter() {
    if (!line.typed.empty()) line.typed.pop_back();
    drawTyped();
    return AfterKey::stay;
}

// A lap's time: "21:10", or "1:02:05" from an hour on.
std::string lapDuration(std::int32_t seconds) {
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    }
    return text;
}

// The time of each lap the boat has sailed.
std::string lapTimesText(const Competitor& c) {
    std::string text = "Lap times of " + c.sailNo.trimmed() + ":";
    for (const std::int32_t lap : lapSeconds(c, crossingsOf(c))) text += "  " + lapDuration(lap);
    return text;
}

// Where laps are counted, row 25 gives the lap times of the boat under
// the bar.
void tellLapTimes() {
    const FinishLine& l = line;
    if (!raceCountsLaps()) return;
    const bool onBoat = l.barShown && l.bar < l.finishes.size() && l.finishes[l.bar].competitor != 0;
    const Competitor& c = competitors[onBoat ? l.finishes[l.bar].competitor : 0];
    tellOnMessageRow(onBoat && lapsCounted(c) ? lapTimesText(c) : "");
}

// The bar moves through the finishes; the list scrolls to keep it shown.
void moveBar(std::size_t to) {
    FinishLine& l = line;
    l.bar = to;
    l.barShown = true;
    if (l.bar < l.top) l.top = l.bar;
    if (l.bar >= l.top + listRows) l.top = l.bar + 1 - listRows;
    drawList();
    tellLapTimes();
    drawTyped();
}

AfterKey barUp() {
    if (line.bar > 0) moveBar(line.bar - 1);
    return AfterKey::stay;
}

AfterKey barDown() {
    if (line.bar + 1 < line.finishes.size()) moveBar(line.bar + 1);
    return AfterKey::stay;
}

// Takes back one of the boat's crossings. Its newest naming here is undone
// exactly; any other crossing goes with a lap less. The time waits again
// for a boat, so nothing is lost.
void takeBackCrossing(std::int16_t boat, std::size_t crossing) {
    Competitor& c = competitors[boat];
    std::vector<std::int32_t> crossings = crossingsOf(c);
    if (crossing >= crossings.size()) return;
    const std::int32_t time = crossings[crossing];
    const auto newest = std::find_if(namings.rbegin(), namings.rend(), [&](const Naming& n) { return n.boat == boat; });
    if (crossing + 1 == crossings.size() && newest != namings.rend() && newest->time == time &&
        newest->crossingsAfter == c.crossings) {
        c.laps = newest->laps;
        c.finishTime = newest->finishTime;
        c.crossings = newest->crossings;
        namings.erase(std::next(newest).base());
    } else {
        crossings.erase(crossings.begin() + static_cast<std::ptrdiff_t>(crossing));
        c.crossings = crossings;
        c.finishTime = crossings.empty() ? 0 : crossings.back();
        c.laps = crossings.empty()
                     ? 0
                     : std::max(static_cast<std::int16_t>(c.laps - 1), static_cast<std::int16_t>(crossings.size()));
        std::erase_if(namings, [&](const Naming& n) { return n.boat == boat; });
    }
    waitingFinishes.insert(std::upper_bound(waitingFinishes.begin(), waitingFinishes.end(), time), time);
}

// Delete on a crossing of a boat whose laps are counted takes it back,
// after Y.
void askToTakeBack(const Finish& f) {
    const Competitor& c = competitors[f.competitor];
    showMessage("Take back crossing",
                c.sailNo.trimmed() + " " + c.helm.trimmed() + " crossed at " + formatTime(static_cast<float>(f.time)) +
                    ", " + lapText(f) + ".",
                "Take the crossing back? <Y/N>", "", "");
    if (isYes(boxKey())) takeBackCrossing(f.competitor, f.crossing);
    drawScreen();
}

// Delete before the bar has been moved goes to the newest waiting finish.
AfterKey dropWaitingFinish() {
    FinishLine& l = line;
    if (!l.barShown) {
        for (std::size_t k = l.finishes.size(); k-- > 0;) {
            if (l.finishes[k].competitor == 0) {
                moveBar(k);
                break;
            }
        }
    }
    if (!l.barShown || l.bar >= l.finishes.size()) return AfterKey::stay;
    const Finish f = l.finishes[l.bar];
    if (f.competitor != 0) {
        if (lapsCounted(competitors[f.competitor])) askToTakeBack(f);
        return AfterKey::stay;
    }
    showMessage("Drop finish", "Drop the waiting finish at " + formatTime(static_cast<float>(f.time)) + "? <Y/N>", "",
                "", "");
    if (isYes(boxKey())) {
        waitingFinishes.erase(waitingFinishes.begin() + static_cast<std::ptrdiff_t>(f.waiting));
    }
    drawScreen();
    return AfterKey::stay;
}

// The S flag, for every fleet whose laps are counted: from now each boat's
// next crossing is its finish. Asked first, and taken back the same way.
AfterKey shortenCourse() {
    const bool shortened = raceShortened();
    if (shortened) {
        showMessage("Shortened course", "The course is shortened (S flag).", "Take the S flag back? <Y/N>", "", "");
    } else {
        showMessage("Shortened course", "From now each boat's next crossing is its finish.",
                    "Shorten the course? <Y/N>", "", "");
    }
    if (isYes(boxKey())) {
        const std::int32_t now = timeNow();
        for (int k = 1; k <= fleetCount; ++k) {
            if (fleets[k].courseLaps <= 0) continue;
            fleets[k].shortened = shortened ? flagFalse : flagTrue;
            shortenedAt[static_cast<std::size_t>(k)] = shortened ? 0 : now;
        }
    }
    drawScreen();
    return AfterKey::stay;
}

AfterKey leaveFinishLine() { return AfterKey::leave; }

constexpr const char* backToEditor = "back to the competitor editor; waiting finishes stay waiting";
constexpr const char* moveTheBar = "move the bar through the finishes";

// clang-format off
const ScreenKey lineKeys[] = {
    {"Space", &KeyCodes::space, {"Space - Finish now", 22, 5}, "note a finish now, to be named afterwards",
     noteFinish},
    {"Enter", &KeyCodes::enter, {"Sail number, Enter - Name the oldest finish", 23, 5},
     "the sail number typed gets the oldest waiting finish, or now", nameFinish},
    {"Backspace", &KeyCodes::backspace, {}, "take back a character of the sail number", takeBackCharacter},
    {"Up", &KeyCodes::up, {"Up, Down - Move the bar", 22, 33}, moveTheBar, barUp},
    {"Down", &KeyCodes::down, {}, moveTheBar, barDown},
    {"Delete", &KeyCodes::deleteKey, {"Delete - Drop a waiting finish", 24, 5},
     "drop the waiting finish (or crossing) under the bar after Y", dropWaitingFinish},
    {"F7", &KeyCodes::f7, {"F7 - Shorten course", 24, 37},
     "with laps counted: shorten the course (S flag), after Y", shortenCourse},
    {"F4", &KeyCodes::f4, {"F4 - Exit to the editor", 22, 58}, backToEditor, leaveFinishLine},
    {"Escape", &KeyCodes::escape, {}, backToEditor, leaveFinishLine},
    {"F5", &KeyCodes::f5, {"F5 - Still racing", 23, 58},
     "list the boats still racing, by fleet (in a race of fleets)", showStillRacing},
    {"F6", &KeyCodes::f6, {"Sail number, F6 - OCS", 24, 58},
     "the boat whose sail number is typed gets OCS (after an X flag)", giveOcs},
};
// clang-format on

// Whether the race has the key: the list of boats still racing belongs to
// a race of fleets, OCS to a race whose start had boats over the line.
bool raceHasKey(const ScreenKey& k) {
    if (k.action == showStillRacing) return raceHasFleets();
    if (k.action == giveOcs) return overTheLineNoted();
    if (k.action == shortenCourse) return raceCountsLaps();
    return true;
}

// The key of the row that notes a crossing.
const std::string& crossingKey() {
    static const std::string none;  // no key gives an empty text
    for (const ScreenKey& k : lineKeys) {
        if (k.action == noteFinish) return keyCodes.*k.key;
    }
    return none;
}

}  // namespace

constinit const std::span<const ScreenKey> finishLineKeys = lineKeys;

void finishLine() {
    const MomentKeysPassHiddenScreen crossingsPass(finishLineKeys, noteFinish);
    cursorVisible = flagTrue;
    line = {};
    for (int k = 1; k <= maxFleets; ++k) {
        std::int32_t& at = shortenedAt[static_cast<std::size_t>(k)];
        if (k > fleetCount || !fleets[k].shortened) {
            at = 0;
        } else if (at == 0) {
            at = waitingFinishes.empty() ? timeNow() : waitingFinishes.front();
        }
    }
    for (const ScreenKey& k : lineKeys) {
        if (raceHasKey(k)) line.keys.push_back(k);
    }
    drawScreen();
    for (;;) {
        const std::string key = waitKey();
        const ScreenKey* k = keyWithText(line.keys, key);
        if (k == nullptr) {
            if (isTypedCharacter(key) && key != " " && line.typed.size() < typedWidth) {
                line.typed += key;
                drawTyped();
            }
            continue;
        }
        if (actOnKey(k) == AfterKey::leave) return;
    }
}

}  // namespace halvex
