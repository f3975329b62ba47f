// The fleets screen. Each fleet takes two rows of one window: its name,
// class flag, rule, start and the boats it holds now, then what its rule
// names (its classes, or its lowest and highest handicap). Below them stand
// the race's start set-up. The fields are one sequence, moved through with
// Up, Down and Enter as on the other forms; each is stored the moment it is
// left. A field of a few choices takes the first letters of one.
#include "entry/fleets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"
#include "platform/error_codes.h"
#include "platform/platform.h"
#include "ui/fields.h"
#include "ui/geometry.h"
#include "ui/key_table.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/time_field.h"

namespace halvex {

namespace {

constexpr int windowColumn = 2;
constexpr int windowRow = 3;
constexpr int windowWidth = 76;
constexpr int windowHeight = 17;
constexpr int insideColumn = windowColumn + 1;
constexpr int insideWidth = windowWidth - 2;
constexpr int headerRow = 4;
constexpr int firstFleetRow = 5;
constexpr int setUpRow = 18;
constexpr int noteRow = 24;

constexpr int numberColumn = 4;
constexpr int nameColumn = 6;
constexpr int flagColumn = 28;
constexpr int ruleColumn = 40;
constexpr int startColumn = 53;
constexpr int boatsColumn = 63;
constexpr int lapsColumn = 69;
constexpr int setUpLabelColumn = 4;
constexpr int setUpValueColumn = 22;
constexpr int secondLabelColumn = 40;
constexpr int secondValueColumn = 64;
constexpr int highestLabelColumn = 23;
constexpr int openEndNoteColumn = 41;

// Where a value stands: a field of a fleet, or of the start set-up.
enum class Spot { name, classFlag, rule, classes, lowest, highest, start, sequence, preparatory, recalled, together };

struct Field {
    Spot spot;
    int fleet;  // 0 for the start set-up
};

// A fleet's first row and, below it, the row of what its rule names.
int fleetRow(int fleet) { return firstFleetRow + 2 * (fleet - 1); }
int ruleRow(int fleet) { return fleetRow(fleet) + 1; }

// The time field sets its own width.
FieldPlace placeOf(const Field& f) {
    switch (f.spot) {
        case Spot::name: return {fleetRow(f.fleet), nameColumn, 20};
        case Spot::classFlag: return {fleetRow(f.fleet), flagColumn, 10};
        case Spot::rule: return {fleetRow(f.fleet), ruleColumn, 11};
        case Spot::start: return {fleetRow(f.fleet), startColumn, 0};
        case Spot::classes: return {ruleRow(f.fleet), 15, static_cast<int>(fleetClassesWidth)};
        case Spot::lowest: return {ruleRow(f.fleet), 17, 4};
        case Spot::highest: return {ruleRow(f.fleet), 35, 4};
        case Spot::sequence: return {setUpRow, setUpValueColumn, 2};
        case Spot::preparatory: return {setUpRow, secondValueColumn, 7};
        case Spot::recalled: return {setUpRow + 1, setUpValueColumn, 14};
        case Spot::together: return {setUpRow + 1, secondValueColumn, 3};
    }
    return {};
}

// The fields in the order the cursor moves through them. Which a fleet's
// second row holds depends on its rule.
std::vector<Field> fieldsNow() {
    std::vector<Field> fields;
    for (int k = 1; k <= fleetCount; ++k) {
        fields.push_back({Spot::name, k});
        fields.push_back({Spot::classFlag, k});
        fields.push_back({Spot::rule, k});
        if (fleets[k].rule == FleetRule::classes) fields.push_back({Spot::classes, k});
        if (fleets[k].rule == FleetRule::handicaps) {
            fields.push_back({Spot::lowest, k});
            fields.push_back({Spot::highest, k});
        }
        fields.push_back({Spot::start, k});
    }
    for (Spot spot : {Spot::sequence, Spot::preparatory, Spot::recalled, Spot::together}) fields.push_back({spot, 0});
    return fields;
}

// The place in fieldsNow of the field being edited.
std::size_t currentField = 0;

Field fieldAt(std::size_t place) {
    const std::vector<Field> fields = fieldsNow();
    return fields[std::min(place, fields.size() - 1)];
}

Field current() { return fieldAt(currentField); }

void goTo(Spot spot, int fleet) {
    const std::vector<Field> fields = fieldsNow();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (fields[k].spot == spot && fields[k].fleet == fleet) currentField = k;
    }
}

// One value of a field of choices: its text, and what else may be typed
// for it besides the first letters of the text.
struct Choice {
    const char* shown;
    std::int16_t value;
    const char* alias = nullptr;
};

struct ChoiceField {
    const char* label;
    std::span<const Choice> choices;
};

// clang-format off
const Choice ruleChoices[] = {
    {"Other boats", static_cast<std::int16_t>(FleetRule::otherBoats)},
    {"Classes", static_cast<std::int16_t>(FleetRule::classes)},
    {"Handicaps", static_cast<std::int16_t>(FleetRule::handicaps)},
};
const Choice sequenceChoices[] = {{"3", 3}, {"5", 5}, {"10", 10}};
const Choice flagChoices[] = {
    {preparatoryFlagName(PreparatoryFlag::p), static_cast<std::int16_t>(PreparatoryFlag::p)},
    {preparatoryFlagName(PreparatoryFlag::i), static_cast<std::int16_t>(PreparatoryFlag::i)},
    {preparatoryFlagName(PreparatoryFlag::z), static_cast<std::int16_t>(PreparatoryFlag::z)},
    {preparatoryFlagName(PreparatoryFlag::u), static_cast<std::int16_t>(PreparatoryFlag::u)},
    {preparatoryFlagName(PreparatoryFlag::black), static_cast<std::int16_t>(PreparatoryFlag::black)},
    {preparatoryFlagName(PreparatoryFlag::iAndZ), static_cast<std::int16_t>(PreparatoryFlag::iAndZ), "IZ"},
};
const Choice recallChoices[] = {
    {"At once", static_cast<std::int16_t>(RecalledFleet::startsAtOnce)},
    {"After the last", static_cast<std::int16_t>(RecalledFleet::startsAfterLast)},
};
const Choice yesNoChoices[] = {{"Yes", flagTrue}, {"No", flagFalse}};
const Choice lapRuleChoices[] = {
    {"As written", static_cast<std::int16_t>(LapRule::asWritten)},
    {"Same rating", static_cast<std::int16_t>(LapRule::sameRating)},
    {"Lapped behind", static_cast<std::int16_t>(LapRule::lappedBehind)},
};
// clang-format on

const ChoiceField ruleField = {"Rule", ruleChoices};
const ChoiceField sequenceField = {"Minutes of the sequence", sequenceChoices};
const ChoiceField flagField = {"Preparatory flag", flagChoices};
const ChoiceField recallField = {"A recalled fleet starts again", recallChoices};
const ChoiceField togetherField = {"Fleets scored together", yesNoChoices};
const ChoiceField lapRuleField = {"Lap rule", lapRuleChoices};

std::string shownChoice(const ChoiceField& field, std::int16_t value) {
    for (const Choice& c : field.choices) {
        if (c.value == value) return c.shown;
    }
    return "";
}

// The choice a typed text names: one whose text or other spelling it is, in
// the form names are compared in, else the only one whose text begins with
// it. None for a beginning that two share.
std::optional<std::int16_t> choiceTyped(const ChoiceField& field, std::string_view typed) {
    const std::string key = comparedForm(typed);
    for (const Choice& c : field.choices) {
        if (comparedForm(c.shown) == key || (c.alias != nullptr && comparedForm(c.alias) == key)) return c.value;
    }
    std::optional<std::int16_t> found;
    for (const Choice& c : field.choices) {
        if (comparedForm(c.shown).starts_with(key)) {
            if (found) return std::nullopt;
            found = c.value;
        }
    }
    return found;
}

// What row 25 says of a field of choices: "Rule: Other boats, Classes or
// Handicaps; blank keeps Classes".
std::string choicesHint(const ChoiceField& field, std::int16_t value) {
    std::string text = std::string(field.label) + ": ";
    for (std::size_t k = 0; k < field.choices.size(); ++k) {
        if (k > 0) text += k + 1 == field.choices.size() ? " or " : ", ";
        text += field.choices[k].shown;
    }
    const std::string kept = shownChoice(field, value);
    return kept.empty() ? text : text + "; blank keeps " + kept;
}

// What row 25 holds of the screen's own: nothing, the choices of the field
// being edited, or a refusal (a value, or a key that could do nothing),
// which stands out. Only these are taken away once a field is left: row 25
// may hold the trap's refusal of a handicap by then.
enum class Row25 { nothing, hint, refusal };
Row25 row25 = Row25::nothing;

void showHint(std::string_view text) {
    setColours(normalForeground, screenBackground);
    centreText(text, messageRow, false);
    row25 = Row25::hint;
    fieldColours(false);
}

void note(std::string_view text) {
    centreText(text, messageRow, true);
    row25 = Row25::refusal;
    fieldColours(false);
}

void takeNoteAway() {
    if (row25 != Row25::nothing) {
        setColours(normalForeground, screenBackground);
        centreText("", messageRow, false);
        row25 = Row25::nothing;
    }
    fieldColours(false);
}

// A value refused: it stays as it was, and the cursor in its field.
void refuse(std::string_view text) {
    beep();
    note(text);
    keyResult = endNone;
}

template <std::size_t Width>
void editStoredText(FixedText<Width>& stored, const FieldPlace& place) {
    std::string text = stored.str();
    editText(text, place.column, place.row, place.width, true, false, keyResult);
    stored = text;
}

// A field of choices is blank while it is edited, so that the first letter
// typed chooses; left blank it keeps its value. Row 25 names the choices,
// unless a refusal stands there.
std::int16_t editChoice(const ChoiceField& field, std::int16_t value, const FieldPlace& place) {
    const std::string hint = choicesHint(field, value);
    if (row25 != Row25::refusal) showHint(hint);
    std::string text;
    editText(text, place.column, place.row, place.width, true, false, keyResult);
    if (text.empty()) return value;
    if (const std::optional<std::int16_t> chosen = choiceTyped(field, text)) return *chosen;
    refuse(hint);
    return value;
}

// An end of a range of handicaps: a Portsmouth number, or 0 for an open
// end. Out of range it is kept, refused as the handicap fields refuse it,
// and the cursor stays until it is mended.
void editHandicapEnd(std::int16_t& end, const FieldPlace& place) {
    std::string text = end == 0 ? std::string() : std::to_string(end);
    editText(text, place.column, place.row, place.width, true, false, keyResult);
    const double number = leadingNumber(text);
    if (number != 0) {
        checkRange(text, lowestHandicap, highestHandicap, errorHandicapRange);
        if (errorFlag) clearErrorState();
    }
    // The field is four columns wide, so the number always fits.
    end = static_cast<std::int16_t>(roundHalfEven(number));
}

void editField(const Field& f) {
    const FieldPlace place = placeOf(f);
    Fleet& fleet = fleets[f.fleet];
    switch (f.spot) {
        case Spot::name: editStoredText(fleet.name, place); break;
        case Spot::classFlag: editStoredText(fleet.classFlag, place); break;
        case Spot::rule:
            fleet.rule = static_cast<FleetRule>(editChoice(ruleField, static_cast<std::int16_t>(fleet.rule), place));
            break;
        case Spot::classes:
            editText(fleet.classes, place.column, place.row, place.width, true, false, keyResult);
            break;
        case Spot::lowest: editHandicapEnd(fleet.lowestHandicap, place); break;
        case Spot::highest: editHandicapEnd(fleet.highestHandicap, place); break;
        case Spot::start: fleet.startTime = editTime(fleet.startTime, place.column, place.row, keyResult); break;
        case Spot::sequence:
            raceSetUp.sequenceMinutes = editChoice(sequenceField, raceSetUp.sequenceMinutes, place);
            break;
        case Spot::preparatory:
            raceSetUp.preparatoryFlag = static_cast<PreparatoryFlag>(
                editChoice(flagField, static_cast<std::int16_t>(raceSetUp.preparatoryFlag), place));
            break;
        case Spot::recalled:
            raceSetUp.recalledFleet = static_cast<RecalledFleet>(
                editChoice(recallField, static_cast<std::int16_t>(raceSetUp.recalledFleet), place));
            break;
        case Spot::together: {
            const std::int16_t together = raceSetUp.fleetsScoredTogether ? flagTrue : flagFalse;
            raceSetUp.fleetsScoredTogether = editChoice(togetherField, together, place);
            break;
        }
    }
}

// The boats are the records in use, as the editor lists them.
int boatsIn(int fleet) {
    int count = 0;
    for (int k = 1; k <= maxCompetitors; ++k) {
        if (recordInUse(competitors[k]) && fleetOf(competitors[k]) == fleet) ++count;
    }
    return count;
}

int boatsPutByHandIn(int fleet) {
    int count = 0;
    for (int k = 1; k <= maxCompetitors; ++k) {
        if (competitors[k].fleet == fleet) ++count;
    }
    return count;
}

// The boats that sail in the first fleet only because no fleet takes them.
int boatsNoRuleTakes() {
    int count = 0;
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[k];
        if (!recordInUse(c) || (c.fleet >= 1 && c.fleet <= fleetCount)) continue;
        bool taken = false;
        for (int f = 1; f <= fleetCount && !taken; ++f) taken = fleetRuleTakes(fleets[f], c);
        if (!taken) ++count;
    }
    return count;
}

std::string boatsText(int count) { return std::to_string(count) + (count == 1 ? " boat" : " boats"); }

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

std::string countColumns(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", n);
    return text;
}

void drawRuleRow(int k) {
    const Fleet& f = fleets[k];
    const int row = ruleRow(k);
    switch (f.rule) {
        case FleetRule::classes:
            putTextAt(row, nameColumn, "Classes:");
            putTextAt(row, placeOf({Spot::classes, k}).column, f.classes);
            break;
        case FleetRule::handicaps:
            putTextAt(row, nameColumn, "Lowest PN:");
            putTextAt(row, placeOf({Spot::lowest, k}).column,
                      f.lowestHandicap == 0 ? "" : std::to_string(f.lowestHandicap));
            putTextAt(row, highestLabelColumn, "Highest PN:");
            putTextAt(row, placeOf({Spot::highest, k}).column,
                      f.highestHandicap == 0 ? "" : std::to_string(f.highestHandicap));
            putTextAt(row, openEndNoteColumn, "(blank or 0 leaves that end open)");
            break;
        case FleetRule::otherBoats: putTextAt(row, nameColumn, "The boats no other fleet's rule takes"); break;
    }
}

// The column of laps shows only while a fleet's laps are counted, so that a
// race without laps looks as it always has.
bool anyFleetCountsLaps() {
    for (int k = 1; k <= fleetCount; ++k) {
        if (fleets[k].courseLaps > 0) return true;
    }
    return false;
}

void drawFleet(int k) {
    const Fleet& f = fleets[k];
    const int row = fleetRow(k);
    putTextAt(row, numberColumn, std::to_string(k));
    putTextAt(row, nameColumn, f.name.stored());
    putTextAt(row, flagColumn, f.classFlag.stored());
    putTextAt(row, ruleColumn, shownChoice(ruleField, static_cast<std::int16_t>(f.rule)));
    putTextAt(row, startColumn, formatTime(f.startTime));
    putTextAt(row, boatsColumn, countColumns(boatsIn(k)));
    if (anyFleetCountsLaps() && f.courseLaps > 0) putTextAt(row, lapsColumn, countColumns(f.courseLaps).substr(1));
    drawRuleRow(k);
}

void drawValues() {
    fieldColours(false);
    const std::string blankRow(insideWidth, ' ');
    for (int k = 1; k <= maxFleets; ++k) {
        putTextAt(fleetRow(k), insideColumn, blankRow);
        putTextAt(ruleRow(k), insideColumn, blankRow);
        if (k <= fleetCount) drawFleet(k);
    }
    const auto place = [](Spot spot) { return placeOf({spot, 0}); };
    const auto putValue = [&](Spot spot, const std::string& text) {
        const FieldPlace p = place(spot);
        putTextAt(p.row, p.column, padded(text, static_cast<std::size_t>(p.width)));
    };
    putValue(Spot::sequence, std::to_string(raceSetUp.sequenceMinutes));
    putValue(Spot::preparatory, shownChoice(flagField, static_cast<std::int16_t>(raceSetUp.preparatoryFlag)));
    putValue(Spot::recalled, shownChoice(recallField, static_cast<std::int16_t>(raceSetUp.recalledFleet)));
    putValue(Spot::together, raceSetUp.fleetsScoredTogether ? "Yes" : "No");

    // Row 24 tells of the boats no rule takes while the race has fleets:
    // they sail in the first, which may not be what the officer meant.
    setColours(normalForeground, screenBackground);
    const int untaken = raceHasFleets() ? boatsNoRuleTakes() : 0;
    std::string untakenNote;
    if (untaken > 0) {
        untakenNote = boatsText(untaken) + " no rule takes " + (untaken == 1 ? "sails" : "sail") +
                      " in the first fleet, " + fleetName(1);
    }
    centreText(untakenNote, noteRow, false);
    fieldColours(false);
}

void drawScreen() {
    openScreen(Opening::withStatusLine);
    row25 = Row25::nothing;
    setColours(7, screenBackground);
    drawKeyBar(fleetsKeys);
    setColours(normalForeground, screenBackground);
    drawWindowAt(windowColumn, windowRow, windowWidth, windowHeight, "Fleets");
    putTextAt(headerRow, nameColumn, "Name");
    putTextAt(headerRow, flagColumn, "Class flag");
    putTextAt(headerRow, ruleColumn, "Rule");
    putTextAt(headerRow, startColumn, "Start");
    putTextAt(headerRow, boatsColumn, "Boats");
    if (anyFleetCountsLaps()) putTextAt(headerRow, lapsColumn, "Laps");
    putTextAt(setUpRow, setUpLabelColumn, "Sequence        :");
    putTextAt(setUpRow, setUpValueColumn + 3, "minutes");
    putTextAt(setUpRow, secondLabelColumn, "Preparatory flag      :");
    putTextAt(setUpRow + 1, setUpLabelColumn, "Recalled fleet  :");
    putTextAt(setUpRow + 1, secondLabelColumn, "Fleets scored together:");
}

AfterKey previousField() {
    if (currentField > 0) --currentField;
    return AfterKey::stay;
}

AfterKey nextField() {
    if (currentField + 1 < fieldsNow().size()) ++currentField;
    return AfterKey::stay;
}

AfterKey leaveScreen() { return AfterKey::leave; }

AfterKey addFleet() {
    if (fleetCount >= maxFleets) {
        note("A race has at most " + std::to_string(maxFleets) + " fleets");
        return AfterKey::stay;
    }
    ++fleetCount;
    fleets[fleetCount] = Fleet{};
    goTo(Spot::name, fleetCount);
    drawValues();
    return AfterKey::stay;
}

// Asked only when something would be lost: the boats put in the fleet by
// hand, or its start.
bool fleetMayGo(int fleet) {
    const int byHand = boatsPutByHandIn(fleet);
    const float start = fleets[fleet].startTime;
    if (byHand == 0 && start == 0.0f) return true;
    std::vector<std::string> lines;
    if (start != 0.0f) lines.push_back(fleetName(fleet) + " has a start, " + formatTime(start) + ".");
    if (byHand > 0) {
        lines.push_back(boatsText(byHand) + " put in it by hand " + (byHand == 1 ? "goes" : "go") +
                        " back to the rules.");
    }
    lines.push_back("Remove the fleet? <Y/N>");
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    lines[0] = padded(lines[0], width);
    lines.resize(4);
    showMessage("Remove Fleet", lines[0], lines[1], lines[2], lines[3]);
    const bool yes = answeredYes();
    drawScreen();
    return yes;
}

AfterKey removeCurrentFleet() {
    const int fleet = current().fleet;
    if (fleet == 0) return AfterKey::stay;
    if (fleetCount == 1) {
        note("A race has at least one fleet");
        return AfterKey::stay;
    }
    if (fleetMayGo(fleet)) {
        removeFleet(fleet);
        goTo(Spot::name, std::min(fleet, static_cast<int>(fleetCount)));
    }
    drawValues();
    return AfterKey::stay;
}

AfterKey moveFleet(int step) {
    const Field f = current();
    const int other = f.fleet + step;
    if (f.fleet == 0 || other < 1 || other > fleetCount) return AfterKey::stay;
    swapFleets(f.fleet, other);
    goTo(f.spot, other);
    drawValues();
    return AfterKey::stay;
}

AfterKey moveFleetUp() { return moveFleet(-1); }
AfterKey moveFleetDown() { return moveFleet(1); }

// The laps of a fleet's course and its lap rule, in a small box over the
// screen: the fleets' rows have no room for them. Up, Down and Enter move
// between the two; Enter on the rule, F4 or Escape closes it.
void editLapsOf(int k) {
    Fleet& f = fleets[k];
    constexpr int width = 48;
    std::int16_t column = 0;
    std::int16_t row = 0;
    drawWindow(column, row, width, 3, "Laps of " + fleetName(k), true);
    const FieldPlace lapsPlace = {row + 1, column + 22, 2};
    const FieldPlace rulePlace = {row + 2, column + 22, 13};
    putTextAt(lapsPlace.row, column + 2, "Laps of the course: ");
    putTextAt(lapsPlace.row, lapsPlace.column + 3, "(blank: not counted)");
    putTextAt(rulePlace.row, column + 2, "Lap rule          : " + lapRuleName(f.lapRule));
    bool onRule = false;
    for (;;) {
        std::int16_t end = endNone;
        if (onRule) {
            f.lapRule = editLapRule(f.lapRule, rulePlace, end);
            fieldColours(false);
            putTextAt(rulePlace.row, rulePlace.column, padded(lapRuleName(f.lapRule), 13));
        } else {
            f.courseLaps = editNumber(f.courseLaps, lapsPlace.column, lapsPlace.row, lapsPlace.width, true, end);
        }
        if (end == endF4 || end == endEscape || (onRule && end == endEnter)) break;
        if (end == endUp) onRule = false;
        if (end == endDown || end == endEnter) onRule = true;
    }
    // Without laps counted there is no course to shorten.
    if (f.courseLaps <= 0) f.shortened = flagFalse;
    takeNoteAway();
}

AfterKey editFleetLaps() {
    const int fleet = current().fleet;
    if (fleet == 0) {
        note("Laps are set for a fleet: go to one of its fields first");
        return AfterKey::stay;
    }
    editLapsOf(fleet);
    drawScreen();
    drawValues();
    return AfterKey::stay;
}

constexpr const char* toNextField = "go to the next field";
constexpr const char* leaving = "leave the fleets";

// clang-format off
const ScreenKey screenKeys[] = {
    {"Up", &KeyCodes::up, {}, "go to the previous field", previousField},
    {"Down", &KeyCodes::down, {}, toNextField, nextField},
    {"Enter", &KeyCodes::enter, {}, toNextField, nextField},
    {"F5", &KeyCodes::f5, {"F5 - Add Fleet", 22, 10}, "add a fleet, to start after the others", addFleet},
    {"F6", &KeyCodes::f6, {"F6 - Remove Fleet", 23, 10}, "remove the fleet; after Y if it has a start or boats put in it",
     removeCurrentFleet},
    {"F7", &KeyCodes::f7, {"F7 - Move Fleet Up", 22, 32}, "start the fleet one place earlier", moveFleetUp},
    {"F8", &KeyCodes::f8, {"F8 - Move Fleet Down", 23, 32}, "start the fleet one place later", moveFleetDown},
    {"F3", &KeyCodes::f3, {"F3 - Laps", 23, 56}, "the laps of the fleet's course and its lap rule", editFleetLaps},
    {"F4", &KeyCodes::f4, {"F4 - Exit", 22, 56}, leaving, leaveScreen},
    {"Escape", &KeyCodes::escape, {}, leaving, leaveScreen},
};
// clang-format on

}  // namespace

constinit const std::span<const ScreenKey> fleetsKeys = screenKeys;

std::string lapRuleName(LapRule rule) { return shownChoice(lapRuleField, static_cast<std::int16_t>(rule)); }

LapRule editLapRule(LapRule rule, const FieldPlace& place, std::int16_t& endKey) {
    keyResult = endNone;
    const std::int16_t chosen = editChoice(lapRuleField, static_cast<std::int16_t>(rule), place);
    endKey = keyResult;
    if (endKey != endNone) takeNoteAway();
    return static_cast<LapRule>(chosen);
}

void removeFleet(int fleet) {
    if (fleet < 1 || fleet > fleetCount || fleetCount == 1) return;
    for (int k = fleet; k < fleetCount; ++k) fleets[k] = fleets[k + 1];
    fleets[fleetCount] = Fleet{};
    --fleetCount;
    for (int k = 1; k <= maxCompetitors; ++k) {
        std::int16_t& put = competitors[k].fleet;
        if (put == fleet) {
            put = 0;
        } else if (put > fleet) {
            --put;
        }
    }
}

void swapFleets(int first, int second) {
    std::swap(fleets[first], fleets[second]);
    for (int k = 1; k <= maxCompetitors; ++k) {
        std::int16_t& put = competitors[k].fleet;
        if (put == first) {
            put = static_cast<std::int16_t>(second);
        } else if (put == second) {
            put = static_cast<std::int16_t>(first);
        }
    }
}

void editFleets() {
    keyResult = endNone;
    cursorVisible = flagTrue;
    currentField = 0;
    drawScreen();
    drawValues();
    for (;;) {
        editField(current());
        // A field refused holds the cursor, and its note stays.
        if (keyResult != endNone) takeNoteAway();
        drawValues();
        if (actOnEnding(fleetsKeys, keyResult) == AfterKey::leave) return;
    }
}

}  // namespace halvex
