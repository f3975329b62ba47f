// Message boxes and confirmations.
#include "ui/message.h"

#include "core/race_data.h"
#include "support/screen_test.h"
#include "ui/screen.h"

namespace halvex {
namespace {

class Messages : public ScreenTest {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so that one has to be called here, before anything
        // is drawn.
        ScreenTest::SetUp();
        // Colours come first because clearScreen fills the screen with them; the colour map below
        // expects 15/1 around the box.
        setColours(normalForeground, screenBackground);
        clearScreen();
    }
};

// Width 24 gives a box of 24 + 4 = 28 columns, starting at (80 - 28) / 2 = 26, with the text two
// columns in, at 28. The bottom row is the top row plus the lines plus 3: three lines give 9 + 3 +
// 3 = 15. With no text at all a box is still drawn, 4 columns by 4 rows.
TEST_F(Messages, BoxesAreSizedByTheFirstLineAndTheLastNonEmptyOne) {
    // clang-format off
    const struct {
        int lines;
        int width;
        int top, bottom, left, right, firstTextRow, textColumn;
    } cases[] = {
        {1, 24, 11, 15, 26, 53, 13, 28},
        {1, 20, 11, 15, 28, 51, 13, 30},
        {3, 24, 9, 15, 26, 53, 11, 28},
        {4, 24, 9, 16, 26, 53, 11, 28},
        {0, 0, 11, 14, 38, 41, 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        clearScreen();
        // Strings past c.lines stay empty, which is what sets the height. The letters differ from
        // line to line, so swapped lines would fail.
        std::string text[4];
        for (int k = 0; k < c.lines; ++k)
            text[k] = std::string(static_cast<std::size_t>(c.width), static_cast<char>('a' + k));
        showMessage("Note", text[0], text[1], text[2], text[3]);
        // Two opposite corners fix the rectangle. The top right one cannot be checked in every
        // case: with no text the box spans 38 to 41, and the title in 39 to 44 covers it.
        EXPECT_EQ(rowText(c.top, c.left, c.left), "┌");
        EXPECT_EQ(rowText(c.bottom, c.right, c.right), "┘");
        EXPECT_EQ(rowText(c.top, c.left + 1, c.left + 6), " Note ");
        for (int k = 0; k < c.lines; ++k) {
            EXPECT_EQ(rowText(c.firstTextRow + k, c.textColumn, c.textColumn + c.width - 1), text[k]);
        }
    }
}

TEST_F(Messages, EmptyLinesBeforeTheLastOneStayBlank) {
    // The last empty string adds no row, while the one before "cc" keeps its place. Three lines
    // count, so the box takes rows 9 to 15, and four characters make it columns 36 to 43.
    showMessage("T", "aaaa", "", "cc", "");
    // The picture comes first, then the colours by letter, with the key to the letters at the end.
    // The line with the caret is a marker, not a screen row; it points at column 40, just after
    // "cc". The shadow starts two rows below the top edge and lies two columns to the right.
    expectScreen(R"(
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                   ┌ T ───┐                                     |
                                   │      │                                     |
                                   │ aaaa │░░                                   |
                                   │      │░░                                   |
                                   │ cc   │░░                                   |
                                       ^
                                   │      │░░                                   |
                                   └──────┘░░                                   |
                                     ░░░░░░░░                                   |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
)",
                 R"(
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssswwwwwwwwsssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssswwwwwwwwsssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssswwwwwwwwddsssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssswwwwwwwwddsssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssswwwwwwwwddsssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssswwwwwwwwddsssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssswwwwwwwwddsssssssssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssssssssssssddddddddsssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
)",
                 {{'d', "0/1"}, {'s', "15/1"}, {'w', "15/3"}});
}

TEST_F(Messages, LongerLaterLinesRunOverTheBorder) {
    // The width comes from "ab": 2 + 4 = 6 columns, 37 to 42. The second line starts at 39 and is
    // not cut, so its fourth letter replaces the border at 42 and its last one lands on 46.
    showMessage("T", "ab", "abcdefgh", "", "");
    EXPECT_EQ(rowText(13, 37, 46), "│ abcdefgh");
}

TEST_F(Messages, OnlyYConfirms) {
    const struct {
        // A std::string, because the last key begins with a NUL and needs its length, 2, given;
        // built from the bare literal it would be empty.
        std::string key;
        bool yes;
    } cases[] = {{"Y", true},
                 {"y", true},
                 {"N", false},
                 {"n", false},
                 {"\r", false},
                 {"\x1b", false},
                 {std::string("\0;", 2), false}};
    for (const auto& c : cases) {
        keyboard.key(c.key);
        bool yes = false;
        // One key must end the question, whatever it is. In the false cases the proof is that run
        // yields true, since yes was false beforehand.
        EXPECT_TRUE(run([&] { yes = answeredYes(); }));
        EXPECT_EQ(yes, c.yes) << c.key;
    }
}

}  // namespace
}  // namespace halvex
