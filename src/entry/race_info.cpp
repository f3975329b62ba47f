// The race information form: name, date, race officer and start time in a
// small window, moved through with Up, Down and Enter. Each value is stored
// as soon as its field is left, whatever key left it; there is no cancel.
#include "entry/race_info.h"

#include <cstdint>
#include <string>

#include "core/race_data.h"
#include "core/time_values.h"
#include "platform/platform.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "ui/time_field.h"

namespace halvex {

namespace {

constexpr int labelColumn = 21;
constexpr int valueColumn = 35;
constexpr int textWidth = 25;
constexpr int exitRow = 15;
constexpr int startTimeField = 4;
constexpr int exitButton = 5;

struct TextField {
    const char* label;
    int row;
    std::string* value;
};

const TextField textFields[] = {
    {"Name        : ", 11, &raceName},
    {"Date        : ", 12, &raceDate},
    {"Race Officer: ", 13, &raceOfficer},
};
constexpr const char* startTimeLabel = "Start Time  : ";
constexpr int startTimeRow = 14;

void drawForm() {
    setColours(normalForeground, screenBackground);
    clearScreen();
    showFileName();
    std::int16_t column = 0;
    std::int16_t row = 0;
    drawWindow(column, row, 42, 7, "Race Information", true);
    for (const auto& field : textFields) putTextAt(field.row, labelColumn, field.label + *field.value);
    putTextAt(startTimeRow, labelColumn, startTimeLabel + formatTime(startTime));
}

// The Exit button: Enter leaves (true); Up and Down set the ending key;
// every other key leaves it as it was.
bool exitButtonLeaves(std::int16_t& endKey) {
    moveCursor(exitRow, valueColumn, false);
    highlightColours();
    putText("Exit");
    fieldColours(false);
    std::string key = waitKey();
    if (key == keyCodes.enter) return true;
    if (key == keyCodes.up) endKey = endUp;
    if (key == keyCodes.down) endKey = endDown;
    return false;
}

}  // namespace

void editRaceInfo() {
    cursorVisible = flagTrue;
    drawForm();
    int field = 1;
    std::int16_t endKey = endNone;
    for (;;) {
        if (field < exitButton) {
            fieldColours(false);
            putTextAt(exitRow, valueColumn, "Exit");
        }
        if (field < startTimeField) {
            const TextField& text = textFields[field - 1];
            *text.value = editText(*text.value, valueColumn, text.row, textWidth, true, false, endKey);
        } else if (field == startTimeField) {
            startTime = editTime(startTime, valueColumn, startTimeRow, endKey);
        } else if (exitButtonLeaves(endKey)) {
            return;
        }
        if (endKey == endUp) {
            if (field > 1) --field;
        } else if (endKey == endDown || endKey == endEnter) {
            if (field < exitButton) ++field;
        } else if (endKey == endF4 || endKey == endEscape) {
            return;
        }
    }
}

}  // namespace halvex
