// The entry fields: what each accepts, where the cursor may go, which keys
// end them with which code, their colours and sounds, and the range check.
#include "ui/fields.h"

#include <string>
#include <vector>

#include "core/race_data.h"
#include "platform/cp437.h"
#include "support/screen_test.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Drives the text, number and digit fields with queued keys and checks the value, the end code,
// the drawn row, the colours and the sounds; the range check and replaceChar are called directly.
// Most tests walk a table of cases, and a field case queues its keys first, then lets run carry
// the edit until a key ends it. Screen, sounds and error state outlast a case, so loops reset what
// they are about to check. The fields are drawn at this row and column, from which the expected
// positions are counted.
constexpr int fieldRow = 5;
constexpr int fieldColumn = 10;

class Fields : public FieldTest {
protected:
    // Where the cursor stands, counted from the field's first column (0).
    int cursorOffset() const { return screen.cursorColumn - fieldColumn; }
};

TEST_F(Fields, TextFieldEditsAndEnds) {
    const KeyCodes& k = keyCodes;
    // clang-format off
    const struct {
        // The starting text may be wider than the field. It is cut to the width before trailing
        // blanks go: "ab      cd" at width 5 becomes "ab   " and then "ab".
        const char* start;
        int width;
        bool upperCase;
        // Keys at an edge do nothing: in "ab" the third Left stays at 0, Backspace there removes
        // nothing, and "x" then goes in front, giving "xab" with the cursor at 1.
        std::vector<std::string> keys;
        // Held as code page 437 bytes, one to a character. In upper case mode "e" becomes "E", but
        // the byte \x89 stays as typed.
        const char* text;
        // An offset equal to the text length means just past the last character. For a full field
        // of width 5 that is 5, one column beyond the field.
        int cursor;
        std::int16_t endKey;
    } cases[] = {
        {"abcdefgh", 5, false, {k.enter}, "abcde", 5, endEnter},  // cut even when nothing is typed
        {"ab      cd", 5, false, {k.enter}, "ab", 2, endEnter},   // cut first, then trimmed
        {"  ab  ", 10, false, {k.escape}, "ab", 2, endEscape},
        {"", 10, false, {"a", " ", "}", k.enter}, "a }", 3, endEnter},
        {"ac", 10, false, {k.left, "b", k.enter}, "abc", 2, endEnter},
        {"abc", 10, false, {k.left, k.backspace, k.enter}, "ac", 1, endEnter},
        {"abc", 10, false, {k.left, k.left, k.deleteKey, k.enter}, "ac", 1, endEnter},
        {"ab", 10, false, {k.left, k.left, k.left, k.backspace, "x", k.enter}, "xab", 1, endEnter},
        {"ab", 10, false, {k.deleteKey, k.right, k.enter}, "ab", 2, endEnter},
        {"abcde", 5, false, {"x", k.left, "y", k.right, k.right, k.enter}, "abcde", 5, endEnter},
        {"ab", 10, false, {"~", "\x7f", "\xb0", "\t", k.pageUp, k.enter}, "ab", 2, endEnter},
        {"ab", 10, true, {"c", "D", "1", "z", k.enter}, "abCD1Z", 6, endEnter},
        // Code page 437 letters as their bytes: ë, é, ü, ñ, Ñ, ß, Greek omega.
        {"Zo", 10, false, {"\x89", k.enter}, "Zo\x89", 3, endEnter},
        {"", 10, false, {"\x82", "\x81", "\xa4", "\xa5", "\xe1", "\xea", k.enter}, "\x82\x81\xa4\xa5\xe1\xea", 6, endEnter},
        {"", 10, true, {"\x89", "e", k.enter}, "\x89" "E", 2, endEnter},
        // Its other characters are no letters: £, ¿, a shade, a line, ±, µ, the house.
        {"ab", 10, false, {"\x9c", "\xa8", "\xb1", "\xc4", "\xf1", "\xe6", "\x7f", k.enter}, "ab", 2, endEnter},
        {"", 10, false, {k.enter}, "", 0, endEnter},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        keyboard.sounds.clear();
        std::string text = c.start;
        std::string returned;
        // No case expects 99, so a field that returned without setting its end code would fail.
        std::int16_t endKey = 99;
        keyboard.keys(c.keys);
        ASSERT_TRUE(run([&] { returned = editText(text, fieldColumn, fieldRow, c.width, true, c.upperCase, endKey); }));
        EXPECT_EQ(returned, c.text);
        // The edit changes the caller's string as well as returning it, and both must agree.
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(cursorOffset(), c.cursor);
        EXPECT_EQ(endKey, c.endKey);
        // The row is UTF-8, but the padding is counted from the 437 bytes: "Zo\x89" fills three
        // columns of ten and leaves seven blanks, though its UTF-8 form has four bytes.
        EXPECT_EQ(
            rowText(fieldRow, fieldColumn, fieldColumn + c.width - 1),
            cp437ToUtf8(c.text) + std::string(static_cast<std::size_t>(c.width) - std::string(c.text).size(), ' '));
        // The text field refuses characters silently, unlike the number field, which beeps at a
        // letter.
        EXPECT_TRUE(keyboard.sounds.empty());
    }
}

TEST_F(Fields, EndingKeysAndTheirCodes) {
    const KeyCodes& k = keyCodes;
    // clang-format off
    const struct {
        std::string key;
        // Up, Down, Enter and Escape give negative codes; a function key gives its own number.
        std::int16_t code;
    } cases[] = {
        {k.up, -1}, {k.down, -2}, {k.enter, -3}, {k.escape, -4}, {k.f1, 1}, {k.f2, 2},  {k.f3, 3},
        {k.f4, 4},  {k.f5, 5},    {k.f6, 6},     {k.f7, 7},      {k.f8, 8}, {k.f10, 10},
    };
    // clang-format on
    // F9 ends no field: each field waits for the key after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::int16_t endKey = 99;
        std::string text = "x";
        keyboard.keys({k.f9, c.key});
        ASSERT_TRUE(run([&] { editText(text, fieldColumn, fieldRow, 5, true, false, endKey); }));
        EXPECT_EQ(endKey, c.code);

        // Put back to 99 so that the code left by the previous field cannot pass for this one's.
        endKey = 99;
        keyboard.keys({k.f9, c.key});
        ASSERT_TRUE(run([&] { editDigit(1, fieldColumn, fieldRow, true, endKey); }));
        EXPECT_EQ(endKey, c.code);

        // The number field lets F8 pass; Enter then ends it.
        endKey = 99;
        keyboard.keys({k.f9, c.key});
        // Without this Enter the number field would still be waiting after F8 and run would not
        // finish.
        if (c.code == endF8) keyboard.key(k.enter);
        ASSERT_TRUE(run([&] { editNumber(1, fieldColumn, fieldRow, 4, true, endKey); }));
        EXPECT_EQ(endKey, c.code == endF8 ? endEnter : c.code);
    }
}

TEST_F(Fields, TextFieldIsHighlightedWhileEditedWithTheCursorAtTheInsertionPoint) {
    std::string text = "abc";
    std::int16_t endKey = 0;
    keyboard.key(keyCodes.left);
    // Queued between Left and Enter, so the checks run while the field is still open. Left has
    // moved the cursor from offset 3 to 2, and column 18, just past the eight columns, must keep
    // the window colours.
    keyboard.call([] {
        EXPECT_TRUE(spanHasColours(fieldRow, fieldColumn, fieldColumn + 7, "15/13"));
        EXPECT_TRUE(spanHasColours(fieldRow, fieldColumn + 8, fieldColumn + 8, "15/3"));
        EXPECT_EQ(screen.cursorRow, fieldRow);
        EXPECT_EQ(screen.cursorColumn, fieldColumn + 2);
        EXPECT_TRUE(screen.cursorShown);
        EXPECT_EQ(currentBackground, windowBackground);  // what a clock tick puts back
    });
    keyboard.key(keyCodes.enter);
    ASSERT_TRUE(run([&] { editText(text, fieldColumn, fieldRow, 8, true, false, endKey); }));
    // Ending the field takes the highlight off its whole width, blanks included.
    EXPECT_TRUE(spanHasColours(fieldRow, fieldColumn, fieldColumn + 7, "15/3"));

    // Without highlight the field stays in the window colours throughout.
    keyboard.call([] { EXPECT_TRUE(spanHasColours(fieldRow, fieldColumn, fieldColumn + 7, "15/3")); });
    keyboard.key(keyCodes.enter);
    ASSERT_TRUE(run([&] { editText(text, fieldColumn, fieldRow, 8, false, false, endKey); }));
}

TEST_F(Fields, NumberFieldTakesDigitsOnlyAndBeepsAtTheRest) {
    const KeyCodes& k = keyCodes;
    const Sound beep{0, 0};
    const struct {
        std::int16_t start;
        std::vector<std::string> keys;
        // Zero is drawn as blanks and an emptied field reads as 0. A negative start is kept
        // although only digits can be typed.
        std::int16_t value;
        const char* shown;
        // Only some refused keys beep: "x" and a space do, while "~", F8, a digit too many and
        // Backspace in an empty field are silent.
        std::vector<Sound> sounds;
    } cases[] = {
        {0, {k.enter}, 0, "    ", {}},
        {0, {"a", k.enter}, 0, "    ", {beep}},
        {123, {"4", k.enter}, 1234, "1234", {}},
        {1234, {"5", k.enter}, 1234, "1234", {}},  // full: dropped without a sound
        {1234, {"x", " ", k.enter}, 1234, "1234", {beep, beep}},
        {12, {k.left, k.left, "9", k.enter}, 912, "912 ", {}},
        {42, {k.backspace, k.backspace, k.backspace, k.enter}, 0, "    ", {}},
        {7, {"~", k.f8, k.enter}, 7, "7   ", {}},
        {-5, {k.enter}, -5, "-5  ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        keyboard.sounds.clear();
        std::int16_t endKey = 99;
        std::int16_t value = -1;
        keyboard.keys(c.keys);
        ASSERT_TRUE(run([&] { value = editNumber(c.start, fieldColumn, fieldRow, 4, true, endKey); }));
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(endKey, endEnter);
        // Digits stand at the left with blanks after them, so 912 fills the four columns as "912
        // ".
        EXPECT_EQ(rowText(fieldRow, fieldColumn, fieldColumn + 3), c.shown);
        EXPECT_EQ(keyboard.sounds, c.sounds);
    }
}

TEST_F(Fields, DigitFieldShowsZeroAsABlankUntilLeft) {
    const KeyCodes& k = keyCodes;
    const struct {
        std::int16_t start;
        std::vector<std::string> keys;
        // Zero is blank during the edit, whether it was the start, was typed or came from Delete
        // or Backspace. It is drawn as "0" once the field ends.
        const char* whileEditing;
        std::int16_t value;
        const char* shown;
    } cases[] = {
        {0, {}, " ", 0, "0"},
        {3, {}, "3", 3, "3"},
        {3, {"7"}, "7", 7, "7"},
        {5, {k.deleteKey}, " ", 0, "0"},
        {5, {k.backspace}, " ", 0, "0"},
        {5, {"0"}, " ", 0, "0"},
        {4, {"x", " ", k.left}, "4", 4, "4"},
        {12, {}, "%12", 12, "%12"},  // too wide for one column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        setColours(normalForeground, windowBackground);
        // Every case starts on an empty screen, so the row shows only what this case drew.
        clearScreen();
        keyboard.sounds.clear();
        std::int16_t endKey = 99;
        std::int16_t value = -1;
        keyboard.keys(c.keys);
        const std::string editing = c.whileEditing;
        // Runs after the case's keys and before Enter. It holds references to locals, which is
        // sound because run below finishes while they still exist.
        keyboard.call([&] {
            // The span follows the text: "%12" is read from columns 10 to 12, a single digit from
            // column 10 alone.
            EXPECT_EQ(rowText(fieldRow, fieldColumn, fieldColumn + static_cast<int>(editing.size()) - 1), editing);
            EXPECT_EQ(coloursAt(fieldRow, fieldColumn), "15/13");
            // The cursor does not advance after a digit, so the next digit replaces the value: 3
            // followed by "7" gives 7.
            EXPECT_EQ(screen.cursorColumn, fieldColumn);
            EXPECT_TRUE(screen.cursorShown);
        });
        keyboard.key(k.enter);
        ASSERT_TRUE(run([&] { value = editDigit(c.start, fieldColumn, fieldRow, true, endKey); }));
        EXPECT_EQ(value, c.value);
        const std::string shown = c.shown;
        EXPECT_EQ(rowText(fieldRow, fieldColumn, fieldColumn + static_cast<int>(shown.size()) - 1), shown);
        EXPECT_EQ(coloursAt(fieldRow, fieldColumn), "15/3");
        EXPECT_TRUE(keyboard.sounds.empty());
    }
}

TEST_F(Fields, RangeCheckReadsTheLeadingNumber) {
    // clang-format off
    const struct {
        const char* text;
        // Both limits are included. Text without a leading number counts as 0, so "" passes 0 to
        // 23 but fails 600 to 1800. Fractions count too: 23.5 is above 23, while 23.0 is not.
        int low, high;
        bool passes;
    } cases[] = {
        {"600", 600, 1800, true}, {"1800", 600, 1800, true}, {"599", 600, 1800, false},
        {"1801", 600, 1800, false}, {"", 0, 23, true},       {"", 600, 1800, false},
        {"12ab", 0, 23, true},    {"  7", 0, 23, true},      {"abc", 0, 23, true},
        {"-1", 0, 23, false},     {"+5", 0, 23, true},       {"23.5", 0, 23, false},
        {"23.0", 0, 23, true},    {"24", 0, 23, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A failing case leaves the flag set, which would make the next passing case fail.
        clearErrorState();
        keyboard.sounds.clear();
        // Given a real end code first, to show that passing leaves it alone and failing sets it to
        // 0.
        keyResult = endEnter;
        // Something has to stand on row 25, or a check that never cleared it would pass unnoticed.
        centreText("an earlier message", 25, true);
        checkRange(c.text, c.low, c.high, 91);
        if (c.passes) {
            EXPECT_EQ(errorFlag, flagFalse);
            EXPECT_EQ(keyResult, endEnter);
            EXPECT_EQ(rowText(25), std::string(80, ' '));
            EXPECT_TRUE(spanHasColours(25, 1, 80, "15/1"));
            EXPECT_TRUE(keyboard.sounds.empty());
        } else {
            EXPECT_EQ(errorFlag, flagTrue);
            EXPECT_EQ(errorNumber, 91);
            EXPECT_EQ(keyResult, 0);
            EXPECT_EQ(trimBlanks(rowText(25)), "Error: Please enter a number between 600 and 1800");
            EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{402, 2}, {400, 2}}));
        }
        // Row 25 has colours of its own, so the check must put the window colours back whichever
        // way it ends.
        EXPECT_EQ(currentForeground, normalForeground);
        EXPECT_EQ(currentBackground, windowBackground);
    }
}

TEST(TextHelpers, ReplaceChar) {
    // clang-format off
    const struct {
        // Counted from 1, with 0 treated as 1: in "abc" both replace the "a". One character goes
        // and the whole replacement comes in, so "xy" at 2 gives "axyc". Empty text yields just
        // the replacement.
        int position;
        const char* text;
        const char* replacement;
        const char* result;
    } cases[] = {
        {0, "abc", "x", "xbc"},  {1, "abc", "x", "xbc"}, {2, "abc", "x", "axc"},
        {3, "abc", "x", "abx"},  {2, "abc", "xy", "axyc"}, {0, "", "x", "x"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(replaceChar(c.position, c.text, c.replacement), c.result) << c.position << " " << c.text;
    }
}

}  // namespace
}  // namespace halvex
