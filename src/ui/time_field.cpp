// The time-of-day field. The cursor p runs over positions 1 to 9 of
// "hh:mm:ss" (9 is just after the last digit) and never rests on a colon;
// moving across a colon, or ending the edit, checks the group being left.
#include "ui/time_field.h"

#include <string>

#include "core/race_data.h"
#include "core/time_values.h"
#include "platform/error_codes.h"
#include "platform/platform.h"
#include "ui/fields.h"
#include "ui/screen.h"

namespace halvex {

namespace {

struct TimeGroup {
    int first;  // position of its first digit
    int high;
    int failure;
};

constexpr TimeGroup hoursGroup{1, 23, errorHoursRange};
constexpr TimeGroup minutesGroup{4, 59, errorMinutesRange};
constexpr TimeGroup secondsGroup{7, 59, errorMinutesRange};

const TimeGroup& groupAt(int p) {
    if (p <= 2) return hoursGroup;
    if (p <= 5) return minutesGroup;
    return secondsGroup;
}

bool inGroup(int position, const TimeGroup& group) { return position == group.first || position == group.first + 1; }

// A group out of range is reported on row 25 by the trap, but leaves no
// recorded failure behind: the cursor staying in the group is the answer.
bool groupInRange(const std::string& text, const TimeGroup& group) {
    clearErrorState();
    checkRange(std::string_view(text).substr(static_cast<std::size_t>(group.first - 1), 2), 0, group.high,
               group.failure);
    if (errorFlag == flagFalse) return true;
    errorFlag = flagFalse;
    return false;
}

void moveRight(const std::string& text, int& p) {
    if (p <= 8) ++p;
    if (p == 3) p = groupInRange(text, hoursGroup) ? 4 : 1;
    if (p == 6) p = groupInRange(text, minutesGroup) ? 7 : 4;
}

void moveLeft(const std::string& text, int& p) {
    if (p > 1) --p;
    if (p == 3) p = groupInRange(text, minutesGroup) ? 2 : 4;
    if (p == 6) p = groupInRange(text, secondsGroup) ? 5 : 7;
}

void drawTime(const std::string& text, int column, int row, int p) {
    const TimeGroup& active = groupAt(p);
    moveCursor(row, column);
    for (std::size_t i = 0; i < text.size(); ++i) {
        fieldColours(inGroup(static_cast<int>(i) + 1, active));
        putText(std::string_view(text).substr(i, 1));
    }
    moveCursor(row, column + p - 1, true);
    fieldColours(false);
}

}  // namespace

float editTime(float value, int column, int row, std::int16_t& endKey) {
    std::string text = formatTime(value);
    int p = 1;
    bool done = false;
    while (!done) {
        drawTime(text, column, row, p);
        std::string key = waitKey();
        std::int16_t code = endingCode(key);
        if (code != endNone) {
            endKey = code;
            done = true;
        } else if (key == ":" || key == keyCodes.right) {
            moveRight(text, p);
        } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            if (p == 9) {
                text = replaceChar(8, text, key);
            } else {
                text = replaceChar(p, text, key);
                moveRight(text, p);
            }
        } else if (isTypedCharacter(key)) {
            beep();
        } else if (key == keyCodes.left) {
            moveLeft(text, p);
        } else if (key == keyCodes.backspace) {
            moveLeft(text, p);
            text = replaceChar(p, text, "0");
        }
        if (done) {
            const TimeGroup& active = groupAt(p);
            if (!groupInRange(text, active)) {
                p = active.first;
                done = false;
            }
        }
    }
    moveCursor(row, column);
    fieldColours(false);
    putText(text);
    return parseTime(text);
}

}  // namespace halvex
