// Screen primitives: centred lines, windows and their shadows, colours, the
// status line and opening a screen.
#include "ui/screen.h"

#include "core/race_data.h"
#include "support/screen_test.h"

namespace halvex {
namespace {

// Checks the basic drawing calls by reading back the cells, their colours and the current colours.
// Those current colours are shared state: setColours chooses them, clearScreen and putTextAt paint
// with them, and centreText and the window calls leave the window's background current when they
// end. That is why the tests set colours before they clear or draw. The status line tests also set
// the clock first, so that the time shown is known.
class Primitives : public ScreenTest {};

TEST_F(Primitives, CentreTextRoundsHalfToEven) {
    const struct {
        int length;
        // The first column is 41 less half the length. For 41 characters 20.5 rounds to 20 and
        // gives 21; for 43 characters 21.5 rounds to 22 and gives 19.
        int firstColumn;
    } cases[] = {{40, 21}, {41, 21}, {43, 19}, {1, 41} /* half of 1 rounds to 0 */, {2, 40}, {80, 1}};
    for (const auto& c : cases) {
        setColours(normalForeground, screenBackground);
        clearScreen();
        centreText(std::string(static_cast<std::size_t>(c.length), 'x'), 22, false);
        std::string row = rowText(22);
        EXPECT_EQ(row.find('x'), static_cast<std::size_t>(c.firstColumn - 1)) << c.length;
        // Columns count from 1 and string indexes from 0: the last x is in column firstColumn +
        // length - 1, one less again as an index.
        EXPECT_EQ(row.rfind('x'), static_cast<std::size_t>(c.firstColumn + c.length - 2)) << c.length;
    }
}

TEST_F(Primitives, CentreTextOverwritesTheRowAndEndsInWindowColours) {
    setColours(normalForeground, screenBackground);
    clearScreen();
    putTextAt(25, 1, std::string(80, '#'));
    // Even an empty text blanks all 80 columns, so this call can be used to wipe a row.
    centreText("", 25, false);
    EXPECT_EQ(rowText(25), std::string(80, ' '));
    EXPECT_TRUE(spanHasColours(25, 1, 80, "15/1"));  // the caller's colours
    EXPECT_EQ(currentForeground, normalForeground);
    EXPECT_EQ(currentBackground, windowBackground);

    // The first call left 15/3 as the current colours. With true the row is painted 15/13 instead,
    // and the window's background is current again afterwards.
    centreText("Options Menu", 25, true);
    EXPECT_TRUE(spanHasColours(25, 1, 80, "15/13"));
    EXPECT_EQ(currentBackground, windowBackground);
}

TEST_F(Primitives, HighlightIsReverseVideoInMonochrome) {
    const struct {
        bool monochrome;
        int foreground, background;
    } cases[] = {{false, 15, 13}, {true, 0, 7}};
    for (const auto& c : cases) {
        setColourScheme(c.monochrome);
        // The highlight depends on the scheme, so the scheme must be set before this call.
        highlightColours();
        EXPECT_EQ(currentForeground, c.foreground);
        EXPECT_EQ(currentBackground, c.background);
    }
}

TEST_F(Primitives, CentredWindowsRoundTheirPlaceToEven) {
    const struct {
        // The places fit (80 - width) / 2 and (25 - height) / 2 with halves rounded to even: width
        // 39 gives 20.5 and column 20, width 21 gives 29.5 and column 30, height 10 gives 7.5 and
        // row 8.
        int width, height, column, row;
    } cases[] = {{39, 11, 20, 7}, {42, 7, 19, 9}, {22, 10, 29, 8}, {21, 5, 30, 10}};
    for (const auto& c : cases) {
        std::int16_t column = 0, row = 0;
        drawWindow(column, row, c.width, c.height, "", true);
        EXPECT_EQ(column, c.column) << c.width;
        EXPECT_EQ(row, c.row) << c.width;
    }
}

TEST_F(Primitives, WindowHasFrameTitleAndShadow) {
    setColours(normalForeground, screenBackground);
    clearScreen();
    // Width counts both borders, so 12 covers columns 10 to 21. Height counts one row less than
    // the box takes: 4 covers rows 5 to 9. The shadow adds two columns on the right from row 7
    // down and one row below, starting at column 12.
    drawWindowAt(10, 5, 12, 4, "Hi");
    EXPECT_EQ(rowText(5, 9, 24), " ┌ Hi ──────┐   ");
    EXPECT_EQ(rowText(6, 9, 24), " │          │   ");
    EXPECT_EQ(rowText(7, 9, 24), " │          │░░ ");
    EXPECT_EQ(rowText(8, 9, 24), " │          │░░ ");
    EXPECT_EQ(rowText(9, 9, 24), " └──────────┘░░ ");
    EXPECT_EQ(rowText(10, 9, 24), "   ░░░░░░░░░░░░ ");
    EXPECT_TRUE(spanHasColours(5, 10, 21, "15/3"));
    EXPECT_TRUE(spanHasColours(7, 22, 23, "0/1"));
    EXPECT_TRUE(spanHasColours(10, 12, 23, "0/1"));
    EXPECT_EQ(currentBackground, windowBackground);

    drawWindowAt(10, 12, 12, 4, "");
    EXPECT_EQ(rowText(12, 10, 21), "┌──────────┐");
}

TEST_F(Primitives, StatusLineShowsNameOrUntitled) {
    // The clock is in seconds since midnight. The extra 0.7 is dropped and not rounded, so 56 is
    // shown and not 57.
    keyboard.setClock(12 * 3600 + 34 * 60 + 56.7);
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"", "Untitled          "}, {"-", "-          "}, {"SUMMER1", "SUMMER1          "}};
    for (const auto& c : cases) {
        raceFileName = c.name;
        setColours(normalForeground, screenBackground);
        clearScreen();
        // The hashes play an older, longer name; the blanks at the end of the expected text show
        // that its remains are wiped.
        putTextAt(1, 1, std::string(30, '#'));
        showFileName();
        std::string shown = c.shown;
        EXPECT_EQ(rowText(1, 1, static_cast<int>(shown.size())), shown);
        EXPECT_EQ(rowText(1, 73, 80), "12:34:56");
        EXPECT_FALSE(screen.cursorShown);
    }
}

// A screen opens cleared in the screen's colours, and those are the colours
// the clock tick puts back after it has drawn.
TEST_F(Primitives, OpeningAScreenClearsItInTheScreensColoursWithTheStatusLineWhenAsked) {
    keyboard.setClock(9 * 3600 + 30 * 60);
    raceFileName = "SUMMER1";
    const struct {
        Opening opening;
        // The name's 7 characters, 65 blanks and the clock's 8 make up the full 80 columns.
        std::string firstRow;
    } cases[] = {
        {Opening::plain, std::string(80, ' ')},
        {Opening::withStatusLine, "SUMMER1" + std::string(65, ' ') + "09:30:00"},
    };
    for (const auto& c : cases) {
        // Both the colours and the contents differ from what a new screen should have, so
        // openScreen has to set the first and clear the second.
        setColours(0, 7);
        for (int row = 1; row <= 25; ++row) putTextAt(row, 1, std::string(80, '#'));
        openScreen(c.opening);
        EXPECT_EQ(rowText(1), c.firstRow);
        for (int row = 2; row <= 25; ++row) EXPECT_EQ(rowText(row), std::string(80, ' ')) << row;
        EXPECT_TRUE(spanHasColours(12, 1, 80, "15/1"));
        EXPECT_EQ(currentForeground, normalForeground);
        EXPECT_EQ(currentBackground, screenBackground);
    }
}

TEST_F(Primitives, WaitKeyReturnsExtendedKeysWhole) {
    keyboard.key(keyCodes.f10);
    // The length is given because the key starts with a zero character, at which a bare literal
    // would end.
    EXPECT_EQ(waitKey(), std::string("\0D", 2));
}

}  // namespace
}  // namespace halvex
