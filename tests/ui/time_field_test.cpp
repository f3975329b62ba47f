// The time field: the walk over the colons, the group checks that keep the
// cursor in an out-of-range group, Backspace, the ending keys and the value
// handed back.
#include "ui/time_field.h"

#include <string>
#include <vector>

#include "core/race_data.h"
#include "support/screen_test.h"
#include "ui/fields.h"
#include "ui/screen.h"

namespace halvex {
namespace {

constexpr int fieldRow = 14;
constexpr int fieldColumn = 35;
// Whole seconds up to a full day, 86400, are exact in a float, so the edited times can be compared
// for equality.
constexpr float noon = 12 * 3600;
constexpr float halfPastTwelve = 12 * 3600 + 34 * 60 + 56;  // 12:34:56

const Sound beep{0, 0};
// Refused minutes and seconds make the same two sounds as refused hours; seconds also share the
// message for minutes.
const std::vector<Sound> hoursRefused{{402, 2}, {400, 2}};
const std::vector<Sound> twoRefusals{{402, 2}, {400, 2}, {402, 2}, {400, 2}};
const char* const hoursMessage = "Error: Please enter a number between 0 and 23";
const char* const minutesMessage = "Error: Please enter a number between 0 and 59";

class TimeField : public FieldTest {
protected:
    std::string fieldText() const { return rowText(fieldRow, fieldColumn, fieldColumn + 7); }
    // The cursor as a position of the field: 1 to 9.
    int position() const { return screen.cursorColumn - fieldColumn + 1; }
};

std::vector<std::string> repeated(const std::string& key, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), key);
}

// A braced list cannot be an operand of +, which is why the cases spell out the vector type. The
// left side is taken by value so that it can be extended and returned.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The field still open after the keys: what it shows and where the cursor
// waits.
TEST_F(TimeField, CursorWalksTheGroupsAndStaysInABadOne) {
    const KeyCodes& k = keyCodes;
    // clang-format off
    const struct {
        const char* name;
        float start;
        std::vector<std::string> keys;
        // Digits are typed over in place, and a refused group keeps what was typed. Backspace
        // writes 0 over the digit before the cursor and moves there: at 4 in 12:34:56 it gives
        // 10:34:56 and position 2. It cannot leave a bad group, so with minutes 75 it zeroes the 7
        // and stays at 4.
        const char* text;
        // The colons at positions 3 and 6 are skipped: four Rights go to 2, 4, 5 and 7, three
        // Lefts back to 5, 4 and 2. Position 9 is past the last digit; there 7 and then 8 both
        // overwrite that digit, leaving 00:00:08.
        int position;
        // A group is checked when the cursor would leave it, so seconds 99 sound once, at the
        // third Left. Minutes 75 sound twice, after the 5 and again at Backspace. Of the other
        // printable keys, } beeps but ~ is ignored silently.
        std::vector<Sound> sounds;
        // The message stays until the group is left with a valid value: after 99, typing 1 makes
        // the hours 19 but keeps it, and the 2 clears it.
        const char* row25;
    } cases[] = {
        {"opens on the first digit", noon, {}, "12:00:00", 1, {}, ""},
        {"digits step over the colons", 0, {"1", "2", "3", "0", "0", "0"}, "12:30:00", 9, {}, ""},
        {"colon and Right move right", 0, {":", ":", k.right}, "00:00:00", 5, {}, ""},
        {"Right stops at 9", 0, repeated(k.right, 9), "00:00:00", 9, {}, ""},
        {"Left steps back over a colon", 0, repeated(k.right, 4) + repeated(k.left, 3), "00:00:00", 2, {}, ""},
        {"Left stops at 1", 0, {k.left, k.left}, "00:00:00", 1, {}, ""},
        {"at 9 a digit replaces the last", 0, repeated(k.right, 6) + std::vector<std::string>{"7", "8"},
         "00:00:08", 9, {}, ""},
        {"hours 99 go back to the first digit", 0, {"9", "9"}, "99:00:00", 1, hoursRefused, hoursMessage},
        {"a third digit types over it", 0, {"9", "9", "1"}, "19:00:00", 2, hoursRefused, hoursMessage},
        {"corrected hours clear row 25", 0, {"9", "9", "1", "2"}, "12:00:00", 4, hoursRefused, ""},
        {"hours 24 are refused", 86400, {k.right, k.right}, "24:00:00", 1, hoursRefused, hoursMessage},
        {"minutes 60 are refused", 0, {k.right, k.right, "6", "0"}, "00:60:00", 4, hoursRefused, minutesMessage},
        {"seconds 99 refused moving left", 0, repeated(k.right, 4) + std::vector<std::string>{"9", "9", k.left, k.left, k.left},
         "00:00:99", 7, hoursRefused, minutesMessage},
        {"Backspace at 4 with valid minutes", halfPastTwelve, {k.right, k.right, k.backspace}, "10:34:56", 2, {}, ""},
        {"Backspace at 4 with minutes 75", 0,
         {k.right, k.right, "7", "5", k.backspace}, "00:05:00", 4, twoRefusals, minutesMessage},
        {"Backspace at 9", halfPastTwelve, repeated(k.right, 6) + std::vector<std::string>{k.backspace},
         "12:34:50", 8, {}, ""},
        {"Backspace at 1", halfPastTwelve, {k.backspace}, "02:34:56", 1, {}, ""},
        {"letters and blanks beep", noon, {"a", " ", "}"}, "12:00:00", 1, {beep, beep, beep}, ""},
        {"keys that do nothing", noon, {"~", k.deleteKey, k.f9, k.pageUp, k.pageDown, "\t"}, "12:00:00", 1, {}, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setColours(normalForeground, windowBackground);
        clearScreen();
        // Sounds pile up from case to case, and an old error would spoil the errorFlag check
        // below.
        keyboard.sounds.clear();
        clearErrorState();
        // A marker value: a field that is still open must not have written an end code over it.
        std::int16_t endKey = 99;
        keyboard.keys(c.keys);
        ASSERT_FALSE(run([&] { editTime(c.start, fieldColumn, fieldRow, endKey); }));
        EXPECT_EQ(fieldText(), c.text);
        EXPECT_EQ(position(), c.position);
        EXPECT_EQ(screen.cursorRow, fieldRow);
        EXPECT_TRUE(screen.cursorShown);
        EXPECT_EQ(keyboard.sounds, c.sounds);
        EXPECT_EQ(trimBlanks(rowText(25)), c.row25);
        EXPECT_EQ(errorFlag, flagFalse);  // a refused group leaves no recorded failure
        EXPECT_EQ(endKey, 99);
    }
}

TEST_F(TimeField, EndsWithTheKeysCodeAndTheEditedTime) {
    const KeyCodes& k = keyCodes;
    // clang-format off
    const struct {
        const char* name;
        float start;
        // A bad group holds back Enter and Escape alike. Those cases finish because the digits
        // after the refused key correct the group and the key is then pressed again.
        std::vector<std::string> keys;
        const char* text;
        // Seconds since midnight, so 12:30:00 is 45000. Escape hands back the edit too: 39600,
        // shown as 11:00:00, becomes 32400.
        float value;
        std::int16_t endKey;
    } cases[] = {
        {"Enter", 0, {"1", "2", "3", "0", "0", "0", k.enter}, "12:30:00", 45000, endEnter},
        {"Escape keeps the edit", 39600, {"0", "9", k.escape}, "09:00:00", 32400, endEscape},
        {"Up", noon, {k.up}, "12:00:00", noon, endUp},
        {"Down", noon, {k.down}, "12:00:00", noon, endDown},
        {"F1", noon, {k.f1}, "12:00:00", noon, 1},
        {"F4", noon, {k.f4}, "12:00:00", noon, endF4},
        {"F8", noon, {k.f8}, "12:00:00", noon, endF8},
        {"F10", noon, {k.f10}, "12:00:00", noon, endF10},
        {"Escape waits for minutes 75 to be corrected", 0,
         {k.right, k.right, "7", "5", k.escape, "3", "0", k.escape}, "00:30:00", 1800, endEscape},
        {"Enter refused in bad hours", 0, {"9", "9", k.enter, "2", "3", k.enter}, "23:00:00", 82800, endEnter},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int16_t endKey = 99;
        float value = -1;
        keyboard.keys(c.keys);
        ASSERT_TRUE(run([&] { value = editTime(c.start, fieldColumn, fieldRow, endKey); }));
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(endKey, c.endKey);
        EXPECT_EQ(fieldText(), c.text);
        // The highlight of the active group must be gone once the field has ended.
        EXPECT_TRUE(spanHasColours(fieldRow, fieldColumn, fieldColumn + 7, "15/3"));
        EXPECT_EQ(errorFlag, flagFalse);
    }
}

TEST_F(TimeField, EscapeInABadGroupKeepsEditing) {
    std::int16_t endKey = 99;
    keyboard.keys({keyCodes.right, keyCodes.right, "7", "5", keyCodes.escape});
    ASSERT_FALSE(run([&] { editTime(0, fieldColumn, fieldRow, endKey); }));
    EXPECT_EQ(position(), 4);
    EXPECT_EQ(fieldText(), "00:75:00");
    EXPECT_EQ(trimBlanks(rowText(25)), minutesMessage);
}

TEST_F(TimeField, OnlyTheActiveGroupIsHighlighted) {
    const struct {
        // 0, 2, 4 and 6 Rights reach positions 1, 4, 7 and 9. The last is past the digits, yet the
        // seconds stay highlighted.
        int rights;
        int firstColumn;  // of the highlighted group
    } cases[] = {{0, 0}, {2, 3}, {4, 6}, {6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        std::int16_t endKey = 0;
        keyboard.keys(repeated(keyCodes.right, c.rights));
        ASSERT_FALSE(run([&] { editTime(noon, fieldColumn, fieldRow, endKey); }));
        for (int i = 0; i < 8; ++i) {
            const bool active = i == c.firstColumn || i == c.firstColumn + 1;
            EXPECT_EQ(coloursAt(fieldRow, fieldColumn + i), active ? "15/13" : "15/3") << i;
        }
        // The highlight must not carry over into whatever is drawn next.
        EXPECT_EQ(currentBackground, windowBackground);
    }
}

}  // namespace
}  // namespace halvex
