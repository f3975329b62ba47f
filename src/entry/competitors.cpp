// The competitor editor. Each field is stored the moment it is left,
// whatever key left it. One table holds the editor's keys: stepping through
// the records, the picker, stamping the finish time and blanking the record
// as well as moving between fields; the key bar is drawn from it. In a race
// of fleets the boat's fleet shows on the window's empty row, and one more
// key chooses it.
#include "entry/competitors.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/race_data.h"
#include "core/result_codes.h"
#include "core/text.h"
#include "core/time_values.h"
#include "entry/finish_line.h"
#include "entry/picker.h"
#include "errors/error_trap.h"
#include "platform/error_codes.h"
#include "platform/platform.h"
#include "ui/fields.h"
#include "ui/geometry.h"
#include "ui/key_table.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/time_field.h"

namespace halvex {

namespace {

constexpr int labelColumn = 22;
constexpr int valueColumn = 36;
constexpr int helmField = 1;
constexpr int crewField = 2;
constexpr int sailNumberField = 3;
constexpr int classField = 4;
constexpr int handicapField = 5;
constexpr int finishField = 6;
constexpr int lapsField = 7;
constexpr int lastField = 8;

struct EditorField {
    const char* label;
    FieldPlace place;
};

// Fields 1 to 8, each label at labelColumn. The finish time's field sets
// its own width.
const EditorField editorFields[lastField] = {
    {"Helm        :", {9, valueColumn, 20}},  {"Crew        :", {10, valueColumn, 20}},
    {"Sail Number*:", {11, valueColumn, 10}}, {"Class*      :", {12, valueColumn, 20}},
    {"Handicap*   :", {13, valueColumn, 4}},  {"Finish Time :", {15, valueColumn, 0}},
    {"Laps        :", {16, valueColumn, 1}},  {"Result Code :", {17, valueColumn, 3}},
};

const FieldPlace& placeOf(int field) { return editorFields[field - 1].place; }

// The row left empty between the handicap and the finish time, where a
// race of fleets shows the boat's fleet.
constexpr int fleetRow = 14;

// Where the editor stands: the competitor shown and the field being edited.
struct EditorPlace {
    std::int16_t number = 1;
    int field = helmField;
};
EditorPlace editor;

// Row 25 holds the note of a result code that is no scoring code. Only that
// note is taken away when a known code is left: the row may hold another
// message by then.
bool codeNoted = false;

// Not a key, but it stands on the key bar, below the last entry of the
// second column.
constexpr const char* requiredNote = "*required field";
constexpr int requiredNoteRow = 22;
constexpr int requiredNoteColumn = 43;

std::string threeColumns(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d", n);
    return text;
}

// Laps as one column; a number too wide for it comes out whole behind "%".
std::string lapsText(std::int16_t laps) {
    if (laps == 0) return " ";
    if (laps > 0 && laps <= 9) return std::to_string(laps);
    return "%" + std::to_string(laps);
}

// The keys in force: in a race of one fleet every key but the last, which
// chooses the boat's fleet.
std::span<const ScreenKey> keysInForce() {
    return raceHasFleets() ? competitorEditorKeys : competitorEditorKeys.first(competitorEditorKeys.size() - 1);
}

void drawScreen() {
    openScreen(Opening::withStatusLine);
    codeNoted = false;
    setColours(7, screenBackground);
    drawKeyBar(keysInForce());
    putTextAt(requiredNoteRow, requiredNoteColumn, requiredNote);
    setColours(normalForeground, screenBackground);
    std::int16_t column = 0;
    std::int16_t row = 0;
    drawWindow(column, row, 39, 11, "Competitor:    ", true);
    for (const auto& field : editorFields) putTextAt(field.place.row, labelColumn, field.label);
}

// Whether the boat was put in its fleet by hand shows in the label, for
// the name takes all the row's room.
void drawFleet(const Competitor& c) {
    if (!raceHasFleets()) return;
    fieldColours(false);
    const bool byHand = c.fleet >= 1 && c.fleet <= fleetCount;
    putTextAt(fleetRow, labelColumn, byHand ? "Fleet (hand): " : "Fleet (rule): ");
    putTextAt(fleetRow, valueColumn, FixedText<20>(fleetName(fleetOf(c))).stored());
}

void drawValues(std::int16_t number) {
    const Competitor& c = competitors[number];
    fieldColours(false);
    putTextAt(7, 34, threeColumns(number));
    // The handicap's field is blanked as wide as the text fields above it.
    for (int field = helmField; field <= handicapField; ++field) {
        putTextAt(placeOf(field).row, valueColumn, std::string(20, ' '));
    }
    putTextAt(placeOf(helmField).row, valueColumn, c.helm.stored());
    putTextAt(placeOf(crewField).row, valueColumn, c.crew.stored());
    putTextAt(placeOf(sailNumberField).row, valueColumn, c.sailNo.stored());
    putTextAt(placeOf(classField).row, valueColumn, c.boatClass.stored());
    putTextAt(placeOf(finishField).row, valueColumn, formatTime(static_cast<float>(c.finishTime)));
    putTextAt(placeOf(lapsField).row, valueColumn, lapsText(c.laps));
    putTextAt(placeOf(lastField).row, valueColumn, c.resultCode.stored());
    if (starMode) {
        // In a star race the handicap is a time allowance in seconds.
        std::int16_t hours = 0;
        std::int16_t minutes = 0;
        std::int16_t seconds = 0;
        splitTime(static_cast<float>(c.handicap), hours, minutes, seconds);
        putTextAt(placeOf(handicapField).row, valueColumn, twoDigits(minutes) + ":" + twoDigits(seconds));
    } else if (c.handicap > 0) {
        putTextAt(placeOf(handicapField).row, valueColumn - 1, " " + std::to_string(c.handicap));
    }
    drawFleet(c);
}

// A finish refused, its fleet named on row 25: it has no start, or its
// start is later than the finish.
void refuseFinishOf(const Competitor& c, int failure) {
    refuseFinish(failure, fleetOf(c));
    clearErrorState();
}

template <std::size_t Width>
void editStoredText(FixedText<Width>& stored, int field, bool upperCase) {
    std::string text = stored.str();
    const FieldPlace& place = placeOf(field);
    editText(text, place.column, place.row, place.width, true, upperCase, keyResult);
    stored = text;
}

void editHandicap(Competitor& c) {
    std::string text = c.handicap == 0 ? std::string() : std::to_string(c.handicap);
    const FieldPlace& place = placeOf(handicapField);
    editText(text, place.column, place.row, place.width, true, false, keyResult);
    const double number = leadingNumber(text);
    if (number > 0) {
        checkRange(text, lowestHandicap, highestHandicap, errorHandicapRange);
        if (errorFlag) clearErrorState();
    }
    // The field is four columns wide, so the number always fits.
    c.handicap = static_cast<std::int16_t>(roundHalfEven(number));
}

void editFinishTime(std::int16_t number) {
    Competitor& c = competitors[number];
    const FieldPlace& place = placeOf(finishField);
    const float typed = editTime(static_cast<float>(c.finishTime), place.column, place.row, keyResult);
    c.finishTime = roundHalfEven(typed);
    // The time stays, and the cursor in the field until it is mended.
    if (c.finishTime > 0 && !fleetStarted(fleetOf(c))) {
        refuseFinishOf(c, errorFleetNotStarted);
        keyResult = endNone;
    } else if (c.finishTime > 0 && static_cast<double>(c.finishTime) < boatStartTime(c)) {
        refuseFinishOf(c, errorFinishBeforeStart);
        keyResult = endNone;
    }
    drawValues(number);
}

// The code is kept whatever it is; one the rules do not list, and no
// club duty, is most likely mistyped, so row 25 says so.
void noteResultCode(const Competitor& c) {
    if (resultCodeKind(c.resultCode.stored()) == ResultCodeKind::unknown) {
        centreText("Result code " + c.resultCode.trimmed() + " is not a scoring code", messageRow, true);
        codeNoted = true;
    } else if (codeNoted) {
        setColours(normalForeground, screenBackground);
        centreText("", messageRow, false);
        codeNoted = false;
    }
    fieldColours(false);
}

void editField(std::int16_t number, int field) {
    Competitor& c = competitors[number];
    switch (field) {
        case helmField: editStoredText(c.helm, field, false); break;
        case crewField: editStoredText(c.crew, field, false); break;
        case sailNumberField: editStoredText(c.sailNo, field, false); break;
        case classField:
            editStoredText(c.boatClass, field, false);
            lookupHandicap(number);
            drawValues(number);
            break;
        case handicapField:
            editHandicap(c);
            // A range of handicaps may put the boat in another fleet.
            drawFleet(c);
            break;
        case finishField: editFinishTime(number); break;
        case lapsField:
            c.laps = editDigit(c.laps, placeOf(field).column, placeOf(field).row, true, keyResult);
            drawValues(number);
            break;
        default:
            editStoredText(c.resultCode, field, true);
            noteResultCode(c);
            break;
    }
}

// A record with no helm yet is started from its first field.
void openRecord() {
    if (competitors[editor.number].helm.blank()) editor.field = helmField;
    drawValues(editor.number);
}

AfterKey previousField() {
    if (editor.field > helmField) --editor.field;
    return AfterKey::stay;
}

AfterKey nextField() {
    if (editor.field < lastField) ++editor.field;
    return AfterKey::stay;
}

AfterKey previousCompetitor() {
    if (editor.number > 1) {
        --editor.number;
        openRecord();
    }
    return AfterKey::stay;
}

AfterKey nextCompetitor() {
    if (editor.number < maxCompetitors) {
        ++editor.number;
        openRecord();
    }
    return AfterKey::stay;
}

AfterKey leaveEditor() { return AfterKey::leave; }

AfterKey chooseFromList() {
    editor.number = pickCompetitor(editor.number);
    drawScreen();
    openRecord();
    return AfterKey::stay;
}

AfterKey openFinishLine() {
    finishLine();
    drawScreen();
    openRecord();
    return AfterKey::stay;
}

AfterKey blankShownRecord() {
    deleteCompetitor(editor.number);
    return AfterKey::stay;
}

AfterKey insertCurrentTime() {
    Competitor& c = competitors[editor.number];
    if (!fleetStarted(fleetOf(c))) {
        refuseFinishOf(c, errorFleetNotStarted);
        return AfterKey::stay;
    }
    c.finishTime = static_cast<std::int32_t>(std::floor(clockSeconds()));
    drawValues(editor.number);
    return AfterKey::stay;
}

// A menu of the fleets, then "By the rules", and last the way back, which
// leaves the boat where it is.
AfterKey chooseFleet() {
    Competitor& c = competitors[editor.number];
    Competitor byRule = c;
    byRule.fleet = 0;
    const auto label = [](const std::string& text) { return FixedText<20>(text).str(); };
    menuItemCount = static_cast<std::int16_t>(fleetCount + 2);
    for (int k = 1; k <= fleetCount; ++k) {
        menuLabels[k] = label(fleetName(k));
        menuDescriptions[k] = "Put the boat in fleet " + fleetName(k) + " by hand";
    }
    const int rules = fleetCount + 1;
    menuLabels[rules] = label("By the rules");
    menuDescriptions[rules] = "Its rule puts the boat in fleet " + fleetName(fleetOf(byRule));
    menuLabels[rules + 1] = label("Leave it as it is");
    menuDescriptions[rules + 1] = "Keep the boat in fleet " + fleetName(fleetOf(c));
    std::int16_t selection = static_cast<std::int16_t>(c.fleet >= 1 && c.fleet <= fleetCount ? c.fleet : rules);
    openScreen();
    const std::string helm = c.helm.blank() ? std::string() : ", " + c.helm.trimmed();
    centreText("The fleet of competitor " + std::to_string(editor.number) + helm, 3, false);
    const std::int16_t chosen = selectMenu(selection);
    if (chosen <= fleetCount) c.fleet = chosen;
    if (chosen == rules) c.fleet = 0;
    cursorVisible = flagTrue;
    drawScreen();
    drawValues(editor.number);
    return AfterKey::stay;
}

constexpr const char* otherCompetitor = "show the previous or the next competitor";
constexpr const char* backToMenu = "back to the main menu";

// The bar's blanks between its two columns are its own: the entries of the
// first column run up to the second.
// clang-format off
const ScreenKey editorKeys[] = {
    {"Up", &KeyCodes::up, {}, "go to the previous field", previousField},
    {"Down", &KeyCodes::down, {}, "go to the next field", nextField},
    {"Enter", &KeyCodes::enter, {}, "go to the next field", nextField},
    {"F1", &KeyCodes::f1, {"F1 - Previous Competitor  ", 20, 17}, otherCompetitor, previousCompetitor},
    {"F2", &KeyCodes::f2, {"F2 - Next Competitor      ", 21, 17}, otherCompetitor, nextCompetitor},
    {"F4", &KeyCodes::f4, {"F4 - Exit to Menu         ", 22, 17}, backToMenu, leaveEditor},
    {"F3", &KeyCodes::f3, {"F3 - Finish line", 23, 17}, "the finish line: Space at each crossing", openFinishLine},
    {"Escape", &KeyCodes::escape, {}, backToMenu, leaveEditor},
    {"F5", &KeyCodes::f5, {"F5 - Select from list", 20, 43}, "choose a competitor from the competitor list",
     chooseFromList},
    {"F6", &KeyCodes::f6, {}, "blank the competitor after Y; laps and result code stay", blankShownRecord},
    {"F10", &KeyCodes::f10, {"F10 - Insert Current Time", 21, 43}, "stamp the finish time from the clock",
     insertCurrentTime},
    // Last: a race of one fleet has no use for it (keysInForce).
    {"F7", &KeyCodes::f7, {"F7 - Choose Fleet", 23, 43}, "choose the boat's fleet (in a race of fleets)", chooseFleet},
};
// clang-format on

}  // namespace

constinit const std::span<const ScreenKey> competitorEditorKeys = editorKeys;

void lookupHandicap(std::int16_t number) {
    Competitor& c = competitors[number];
    // An empty Class field names no class, and says nothing on row 25.
    if (c.boatClass.blank()) return;
    // Either way row 25 no longer holds a result code's note.
    codeNoted = false;
    if (const std::optional<std::int16_t> handicap = classHandicap(c.boatClass.stored())) {
        c.handicap = *handicap;
        // A class not found before is no longer said to be missing.
        setColours(normalForeground, screenBackground);
        centreText("", messageRow, false);
        fieldColours(false);
        return;
    }
    // Not a fault, so no tone: the officer types the handicap instead.
    centreText("Class " + c.boatClass.trimmed() + " is not in the class table", messageRow, true);
    fieldColours(false);
}

void deleteCompetitor(std::int16_t number) {
    showMessage("Delete Competitor", "Are you sure you <Y/N>", "", "", "");
    if (answeredYes()) {
        // Laps and the result code stay with the place in the list.
        Competitor& c = competitors[number];
        const std::int16_t laps = c.laps;
        const FixedText<3> resultCode = c.resultCode;
        c = Competitor{};
        c.laps = laps;
        c.resultCode = resultCode;
    }
    drawScreen();
    drawValues(number);
}

void editCompetitors(std::int16_t& number) {
    keyResult = endNone;
    editor = {number, helmField};
    cursorVisible = flagTrue;
    drawScreen();
    openRecord();
    for (;;) {
        editField(editor.number, editor.field);
        const AfterKey after = actOnEnding(keysInForce(), keyResult);
        number = editor.number;
        if (after == AfterKey::leave) return;
    }
}

}  // namespace halvex
