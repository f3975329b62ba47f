// The race information form: name, date, race officer and start time in a
// small window, moved through with Up, Down and Enter (the form's table of
// keys), and the way to the fleets screen. Each value is stored as soon as
// its field is left, whatever key left it; there is no cancel.
#include "entry/race_info.h"

#include <cstdint>
#include <string>

#include "core/race_data.h"
#include "core/time_values.h"
#include "entry/fleets.h"
#include "platform/platform.h"
#include "ui/fields.h"
#include "ui/key_table.h"
#include "ui/screen.h"
#include "ui/time_field.h"

namespace halvex {

namespace {

constexpr int labelColumn = 21;
constexpr int valueColumn = 35;
constexpr int textWidth = 25;
constexpr int startTimeField = 4;
constexpr int exitButton = 5;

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
constexpr FieldPlace exitPlace = {15, valueColumn, 4};

void drawForm() {
    openScreen(Opening::withStatusLine);
    setColours(7, screenBackground);
    drawKeyBar(raceInfoKeys);
    setColours(normalForeground, screenBackground);
    std::int16_t column = 0;
    std::int16_t row = 0;
    drawWindow(column, row, 42, 7, "Race Information", true);
    for (const auto& field : textFields) putTextAt(field.place.row, labelColumn, field.label + *field.value);
    putTextAt(startTimePlace.row, labelColumn, startTimeLabel + formatTime(startTime));
}

// The Exit button: Enter leaves (true); Up and Down set the ending key;
// every other key leaves it as it was.
bool exitButtonLeaves(std::int16_t& endKey) {
    moveCursor(exitPlace.row, exitPlace.column, false);
    highlightColours();
    putText("Exit");
    fieldColours(false);
    std::string key = waitKey();
    if (key == keyCodes.enter) return true;
    if (key == keyCodes.up) endKey = endUp;
    if (key == keyCodes.down) endKey = endDown;
    return false;
}

// The field being edited, 1 to 4, or the Exit button.
int currentField = 1;

AfterKey previousField() {
    if (currentField > 1) --currentField;
    return AfterKey::stay;
}

AfterKey nextField() {
    if (currentField < exitButton) ++currentField;
    return AfterKey::stay;
}

AfterKey leaveForm() { return AfterKey::leave; }

// The first fleet's start is the form's Start Time, so the form is drawn
// again with what the fleets screen left.
AfterKey openFleets() {
    editFleets();
    drawForm();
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
    {"F5", &KeyCodes::f5, {"F5 - Fleets", 19, labelColumn}, "the fleets and how their starts are run", openFleets},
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
            putTextAt(exitPlace.row, exitPlace.column, "Exit");
        }
        if (currentField < startTimeField) {
            const TextField& text = textFields[currentField - 1];
            const FieldPlace& place = text.place;
            *text.value = editText(*text.value, place.column, place.row, place.width, true, false, endKey);
        } else if (currentField == startTimeField) {
            startTime = editTime(startTime, startTimePlace.column, startTimePlace.row, endKey);
        } else if (exitButtonLeaves(endKey)) {
            return;
        }
        if (actOnEnding(raceInfoKeys, endKey) == AfterKey::leave) return;
    }
}

}  // namespace halvex
