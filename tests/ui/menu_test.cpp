// The menu selector and the menu tables.
#include "ui/menu.h"

#include "core/race_data.h"
#include "support/screen_test.h"
#include "ui/options_menu.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Keys are queued before run is called. It yields true once the selector has returned, and false
// when the keys ran out with the selector still waiting; a test without Enter or Escape therefore
// expects false and reads the menu as left on screen.
class Menus : public ScreenTest {};

TEST_F(Menus, BoxesFallWhereTheirSizesPutThem) {
    // clang-format off
    const struct {
        const MenuTable* table;
        const char* name;
        // Corners of the frame. The items take the rows between, so Main, from 8 to 18, holds
        // nine. A label must be padded to fill the inside: for Main columns 30 to 49, 20
        // characters.
        int firstColumn, lastColumn, topRow, bottomRow;
    } cases[] = {
        {&mainMenuTable, "Main", 29, 50, 8, 18},       {&resultsMenuTable, "Results", 30, 50, 10, 14},
        {&quitMenuTable, "Quit", 33, 46, 11, 14},      {&clearMenuTable, "Clear", 28, 50, 10, 14},
        {&optionsMenuTable, "Options", 30, 50, 10, 15}, {&fileMenuTable, "File", 30, 50, 9, 16},
        {&countdownMenuTable, "Countdown", 30, 50, 10, 16},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setColours(normalForeground, screenBackground);
        // The boxes overlap, so the earlier one must go: Main covers row 9, which has to be blank
        // above Results at row 10.
        clearScreen();
        loadMenu(*c.table);
        std::int16_t selection = 1;
        EXPECT_FALSE(run([&] { selectMenu(selection); }));
        EXPECT_EQ(rowText(c.topRow, c.firstColumn, c.firstColumn), "┌");
        EXPECT_EQ(rowText(c.topRow, c.lastColumn, c.lastColumn), "┐");
        EXPECT_EQ(rowText(c.bottomRow, c.firstColumn, c.firstColumn), "└");
        EXPECT_EQ(rowText(c.bottomRow, c.lastColumn, c.lastColumn), "┘");
        EXPECT_EQ(rowText(c.topRow - 1, c.firstColumn, c.lastColumn + 2).find_first_not_of(' '), std::string::npos);
        for (int i = 1; i <= c.table->count; ++i) {
            EXPECT_EQ(rowText(c.topRow + i, c.firstColumn + 1, c.lastColumn - 1), c.table->items[i - 1].label);
        }
        EXPECT_EQ(trimBlanks(rowText(25)), trimBlanks(c.table->items[0].description));
    }
}

TEST_F(Menus, BarWrapsAndFollowsTheKeys) {
    loadMenu(mainMenuTable);
    const struct {
        std::vector<std::string> keys;
        int chosen;
    } cases[] = {
        {{keyCodes.enter}, 1},
        {{keyCodes.up, keyCodes.enter}, 9},
        {{keyCodes.down, keyCodes.down, keyCodes.enter}, 3},
        {{keyCodes.up, keyCodes.down, keyCodes.enter}, 1},
        {{keyCodes.down, "x", "5", "\t", keyCodes.enter}, 2},  // letters and digits do nothing
        {{keyCodes.down, keyCodes.escape}, 9},                 // Escape takes the last item
    };
    for (const auto& c : cases) {
        // Reset for each case, because the selector moves selection itself: Up from 1 wraps to 9,
        // and the next case must not start there.
        std::int16_t selection = 1;
        for (const auto& k : c.keys) keyboard.key(k);
        std::int16_t chosen = 0;
        EXPECT_TRUE(run([&] { chosen = selectMenu(selection); }));
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(selection, c.chosen);
    }
}

TEST_F(Menus, DownOnTheLastItemWrapsToTheFirst) {
    loadMenu(quitMenuTable);
    std::int16_t selection = 2;
    keyboard.key(keyCodes.down);
    EXPECT_FALSE(run([&] { selectMenu(selection); }));
    EXPECT_EQ(selection, 1);
    // An item sits at the top row plus its number. Quit starts at row 11, so item 1 is row 12, and
    // item 2, which lost the bar, is row 13.
    EXPECT_TRUE(spanHasColours(12, 34, 45, "15/13"));
    EXPECT_TRUE(spanHasColours(13, 34, 45, "15/3"));
    EXPECT_EQ(trimBlanks(rowText(25)), "Exit program");
}

TEST_F(Menus, EscapeLeavesTheBarWhereItWas) {
    loadMenu(mainMenuTable);
    std::int16_t selection = 3;
    keyboard.key(keyCodes.escape);
    EXPECT_TRUE(run([&] { EXPECT_EQ(selectMenu(selection), 9); }));
    // Just the drawing stays put: the return value is 9, yet the bar is still on item 3 at 8 + 3 =
    // 11, and item 9 at row 17 is plain.
    EXPECT_TRUE(spanHasColours(11, 30, 49, "15/13"));
    EXPECT_TRUE(spanHasColours(17, 30, 49, "15/3"));
}

TEST_F(Menus, BarAndDescriptionUseTheSchemesHighlight) {
    const struct {
        bool monochrome;
        const char* bar;
        const char* plain;
    } cases[] = {{false, "15/13", "15/3"}, {true, "0/7", "7/0"}};
    for (const auto& c : cases) {
        monochromeScheme = c.monochrome ? flagTrue : flagFalse;
        setColourScheme(c.monochrome);
        loadMenu(mainMenuTable);
        std::int16_t selection = 2;
        EXPECT_FALSE(run([&] { selectMenu(selection); }));
        EXPECT_TRUE(spanHasColours(10, 30, 49, c.bar));
        EXPECT_TRUE(spanHasColours(9, 30, 49, c.plain));
        // The description line takes the bar's colours over all 80 columns, not just under its
        // text.
        EXPECT_TRUE(spanHasColours(25, 1, 80, c.bar));
    }
}

TEST_F(Menus, F1RepaintsInTheOtherScheme) {
    setColours(normalForeground, screenBackground);
    clearScreen();
    // Drawn so that row 22 has something to lose: the repaint wipes it, and the selector does not
    // put it back.
    centreText("Press <Alt> + <Enter> to run full screen", 22, false);
    loadMenu(mainMenuTable);
    std::int16_t selection = 4;
    keyboard.key(keyCodes.f1);
    EXPECT_FALSE(run([&] { selectMenu(selection); }));
    EXPECT_NE(monochromeScheme, 0);
    EXPECT_EQ(rowText(22), std::string(80, ' '));  // the hint comes back with the next pass
    EXPECT_TRUE(spanHasColours(12, 30, 49, "0/7"));
    EXPECT_TRUE(spanHasColours(9, 30, 49, "7/0"));
    EXPECT_TRUE(spanHasColours(22, 1, 80, "7/0"));
    EXPECT_EQ(rowText(12, 30, 49), "Calculate Results   ");
    EXPECT_EQ(trimBlanks(rowText(25)), "Calculate and Display Results");
    EXPECT_EQ(trimBlanks(rowText(1, 1, 20)), "Untitled");
}

TEST_F(Menus, SelectorHidesTheCursorWhileWaitingAndShowsItAfter) {
    loadMenu(quitMenuTable);
    std::int16_t selection = 1;
    cursorVisible = flagTrue;
    keyboard.wait(1.5);
    // The script runs in order, so this check happens while the selector still waits, after the
    // pause and before Enter lets it return.
    keyboard.call([] { EXPECT_FALSE(screen.cursorShown); });
    keyboard.key(keyCodes.enter);
    EXPECT_TRUE(run([&] { selectMenu(selection); }));
    EXPECT_EQ(cursorVisible, 0);
    EXPECT_TRUE(screen.cursorShown);
}

TEST_F(Menus, ScreenModeSwitchesAndRedrawsOnTheSameItem) {
    loadMenu(optionsMenuTable);
    keyboard.key(keyCodes.enter);
    // A callback between keys sees the screen as the previous key left it. The bar must still be
    // on item 1, at 10 + 1 = 11, in the new colours.
    keyboard.call([] {
        EXPECT_NE(monochromeScheme, 0);
        EXPECT_TRUE(spanHasColours(11, 31, 49, "0/7"));
    });
    keyboard.key(keyCodes.enter);
    keyboard.call([] {
        EXPECT_EQ(monochromeScheme, 0);
        EXPECT_TRUE(spanHasColours(11, 31, 49, "15/13"));
    });
    keyboard.key(keyCodes.down);
    keyboard.key(keyCodes.enter);  // the class-table editor it was handed, then back to this menu
    keyboard.call([] { EXPECT_TRUE(spanHasColours(12, 31, 49, "15/13")); });
    keyboard.key(keyCodes.down);
    keyboard.key(keyCodes.enter);  // the fleets screen, the item before the way back
    keyboard.call([] { EXPECT_TRUE(spanHasColours(13, 31, 49, "15/13")); });
    keyboard.key(keyCodes.escape);
    // Static, so that the captureless lambdas below can count in them. The resets matter if the
    // test runs again in the same process, as static initialisation happens once.
    static int editorRuns;
    static int fleetsRuns;
    editorRuns = 0;
    fleetsRuns = 0;
    EXPECT_TRUE(run([] { optionsMenu([] { ++editorRuns; }, [] { ++fleetsRuns; }); }));
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(fleetsRuns, 1);
}

}  // namespace
}  // namespace halvex
