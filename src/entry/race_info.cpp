// The race information form: name, date, race officer and start time in a
// small window, moved through with Up, Down and Enter (the form's table of
// keys), and the way to the fleets screen. A race of one fleet has the laps
// of its course and its lap rule here too; a race of fleets sets them for
// each fleet in the fleets screen. Each value is stored as soon as its
// field is left, whatever key left it; there is no cancel.
#include "entry/race_info.h"

#include <cstdint>
#include <string>

#include "core/race_data.h"
#include "core/time_values.h"
#include "entry/fleets.h"
#include "platform/platform.h"
#include "ui/fields.h"
#include "ui/geometry.h"
#include "ui/key_table.h"
#include "ui/screen.h"
#include "ui/time_field.h"

namespace halvex {

namespace {

constexpr int labelColumn = 21;
constexpr int valueColumn = 35;
constexpr int textWidth = 25;
constexpr int startTimeField = 4;
constexpr int lapsField = 5;
constexpr int lapRuleField = 6;
constexpr int exitButton = 7;
constexpr int windowWidth = 42;
// The window's inside, with and without the two rows of laps.
constexpr int heightWithLaps = 9;
constexpr int heightWithoutLaps = 7;

struct TextField {
    const char* label;
    FieldPlace place;
    std::string* value;
};

const TextField textFields[] = {
    {"Name        : ", {11, valueColumn, textWidth}, &raceName},
    {"Date        : ", {12, valueColumn, textWidth}, &raceDate},
    {"Race Officer: ", {13, valueColumn, textWidth}, &raceOfficer},
};
constexpr const char* startTimeLabel = "Start Time  : ";
// The time field sets its own width.
constexpr FieldPlace startTimePlace = {14, valueColumn, 0};
constexpr const char* lapsLabel = "Laps        : ";
constexpr const char* lapRuleLabel = "Lap rule    : ";
constexpr FieldPlace lapsPlace = {15, valueColumn, 2};
constexpr FieldPlace lapRulePlace = {16, valueColumn, 13};
constexpr const char* lapsNote = "(blank: not counted)";

// The laps belong to the form only in a race of one fleet.
bool formHasLaps() { return !raceHasFleets(); }

FieldPlace exitPlace() { return {formHasLaps() ? 17 : 15, valueColumn, 4}; }

void drawLapRule() {
    fieldColours(false);
    std::string rule = lapRuleName(fleets[1].lapRule);
    rule.resize(static_cast<std::size_t>(lapRulePlace.width), ' ');
    putTextAt(lapRulePlace.row, lapRulePlace.column, rule);
}

void drawForm() {
    openScreen(Opening::withStatusLine);
    setColours(7, screenBackground);
    drawKeyBar(raceInfoKeys);
    setColours(normalForeground, screenBackground);
    // The window keeps its top row when it grows by the rows of laps.
    std::int16_t column = static_cast<std::int16_t>(centredColumn(windowWidth));
    std::int16_t row = static_cast<std::int16_t>(centredRow(heightWithoutLaps));
    drawWindow(column, row, windowWidth, formHasLaps() ? heightWithLaps : heightWithoutLaps, "Race Information", false);
    for (const auto& field : textFields) putTextAt(field.place.row, labelColumn, field.label + *field.value);
    putTextAt(startTimePlace.row, labelColumn, startTimeLabel + formatTime(startTime));
    if (formHasLaps()) {
        const std::int16_t laps = fleets[1].courseLaps;
        putTextAt(lapsPlace.row, labelColumn, lapsLabel + (laps > 0 ? std::to_string(laps) : std::string()));
        putTextAt(lapsPlace.row, lapsPlace.column + lapsPlace.width + 1, lapsNote);
        putTextAt(lapRulePlace.row, labelColumn, lapRuleLabel);
        drawLapRule();
    }
    fieldColours(false);
    putTextAt(exitPlace().row, exitPlace().column, "Exit");
}

// The Exit button: Enter leaves (true); Up and Down set the ending key;
// every other key leaves it as it was.
bool exitButtonLeaves(std::int16_t& endKey) {
    moveCursor(exitPlace().row, exitPlace().column, false);
    highlightColours();
    putText("Exit");
    fieldColours(false);
    std::string key = waitKey();
    if (key == keyCodes.enter) return true;
    if (key == keyCodes.up) endKey = endUp;
    if (key == keyCodes.down) endKey = endDown;
    return false;
}

// The field being edited, 1 to 6, or the Exit button.
int currentField = 1;

bool fieldShown(int field) { return formHasLaps() || (field != lapsField && field != lapRuleField); }

AfterKey previousField() {
    do {
        if (currentField > 1) --currentField;
    } while (!fieldShown(currentField));
    return AfterKey::stay;
}

AfterKey nextField() {
    do {
        if (currentField < exitButton) ++currentField;
    } while (!fieldShown(currentField));
    return AfterKey::stay;
}

AfterKey leaveForm() { return AfterKey::leave; }

// The first fleet's start is the form's Start Time, so the form is drawn
// again with what the fleets screen left; fleets added there take the
// laps off the form.
AfterKey openFleets() {
    editFleets();
    drawForm();
    if (!fieldShown(currentField)) currentField = startTimeField;
    return AfterKey::stay;
}

constexpr const char* toNextField = "go to the next field";
constexpr const char* leavingForm = "leave the form";

// The keys that end the fields, and the key bar below the window. The Exit
// button reads its own: Up, Down, and Enter, which leaves.
const ScreenKey formKeys[] = {
    {"Up", &KeyCodes::up, {}, "go to the previous field", previousField},
    {"Down", &KeyCodes::down, {}, toNextField, nextField},
    {"Enter", &KeyCodes::enter, {}, toNextField, nextField},
    {"F4", &KeyCodes::f4, {}, leavingForm, leaveForm},
    {"Escape", &KeyCodes::escape, {}, leavingForm, leaveForm},
    {"F5", &KeyCodes::f5, {"F5 - Fleets", 21, labelColumn}, "the fleets and how their starts are run", openFleets},
};

}  // namespace

constinit const std::span<const ScreenKey> raceInfoKeys = formKeys;

void editRaceInfo() {
    cursorVisible = flagTrue;
    drawForm();
    currentField = 1;
    std::int16_t endKey = endNone;
    for (;;) {
        if (currentField < exitButton) {
            fieldColours(false);
            putTextAt(exitPlace().row, exitPlace().column, "Exit");
        }
        if (currentField < startTimeField) {
            const TextField& text = textFields[currentField - 1];
            const FieldPlace& place = text.place;
            *text.value = editText(*text.value, place.column, place.row, place.width, true, false, endKey);
        } else if (currentField == startTimeField) {
            startTime = editTime(startTime, startTimePlace.column, startTimePlace.row, endKey);
        } else if (currentField == lapsField) {
            Fleet& fleet = fleets[1];
            fleet.courseLaps =
                editNumber(fleet.courseLaps, lapsPlace.column, lapsPlace.row, lapsPlace.width, true, endKey);
            // Without laps counted there is no course to shorten.
            if (fleet.courseLaps <= 0) fleet.shortened = flagFalse;
        } else if (currentField == lapRuleField) {
            fleets[1].lapRule = editLapRule(fleets[1].lapRule, lapRulePlace, endKey);
            drawLapRule();
        } else if (exitButtonLeaves(endKey)) {
            return;
        }
        if (actOnEnding(raceInfoKeys, endKey) == AfterKey::leave) return;
    }
}

}  // namespace halvex
