// The screens' key tables: the key bar drawn from a table, and finding the
// key that ended a field.
#include "ui/key_table.h"

#include "core/race_data.h"
#include "support/screen_test.h"
#include "ui/fields.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Draws the key bar from a table of keys, and looks up the row for the code that ended a field.
// The rows in both tests share one action, count, which adds to the counter actions, so a test can
// tell whether an action ran as well as what came back. The counter lives outside the fixture,
// which zeroes it before a test begins. The first test expects drawing to run no action; the
// second mixes lookups with two key presses and expects one action in total.
int actions = 0;
// Returns the same AfterKey::stay that a key without a row gives, so the result alone cannot show
// that an action ran; only the counter does.
AfterKey count() {
    ++actions;
    return AfterKey::stay;
}

class KeyTables : public ScreenTest {
protected:
    // The base set-up runs first. The counter has to be reset here because it outlives the fixture
    // object and the tests compare it with absolute counts.
    void SetUp() override {
        ScreenTest::SetUp();
        actions = 0;
    }
};

// Entries at their places with their own blanks, centred ones whole rows;
// every entry in the bar's colours, though centring ends in the window's.
TEST_F(KeyTables, TheBarIsDrawnFromTheTableInItsColours) {
    // The table's order differs from the screen's: rows 5 and 6 come before row 3, so the picture
    // must follow the place in the entry and not its turn. Column 0 goes with the centred entries.
    // The entry for Up has empty hint text and leaves no trace on the screen.
    const ScreenKey keys[] = {
        {"F3", &KeyCodes::f3, {"F3 - Centred", 5, 0}, "", count},
        {"F4", &KeyCodes::f4, {"F4 - Also centred", 6, 0}, "", count},
        {"F1", &KeyCodes::f1, {"F1 - First  ", 3, 5}, "", count},
        {"Up", &KeyCodes::up, {}, "", count},
        {"F2", &KeyCodes::f2, {"F2 - Second", 3, 17}, "", count},
    };
    openScreen();
    // Foreground 7 differs from the 15 that openScreen cleared with, so cells the bar draws read
    // 7/1 and untouched ones 15/1. The centred entries come first and change the current colours,
    // so F1 and F2 read 7/1 only if the bar's own colours are put back before them.
    setColours(7, screenBackground);
    drawKeyBar(keys);
    // F1's text is 12 characters with its two trailing blanks and fills columns 5 to 16, so F2 at
    // column 17 joins it and the 23 coloured cells have no gap.
    expectScreen(R"(
                                                                                |
                                                                                |
    F1 - First  F2 - Second                                                     |
                                                                                |
                                  F3 - Centred                                  |
                                F4 - Also centred                               |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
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
ssssbbbbbbbbbbbbbbbbbbbbbbbsssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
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
                 {{'s', "15/1"}, {'b', "7/1"}});
    EXPECT_EQ(actions, 0);
}

// A refused entry leaves the field with no key (endNone): no row may count
// for it, not even one for a key that ends no field.
TEST_F(KeyTables, TheKeyThatEndedAFieldIsFoundByItsCode) {
    // Space stands first and is the key that ends no field, so a search that let its row match
    // endNone would return &keys[0] instead of nullptr.
    const ScreenKey keys[] = {
        {"Space", &KeyCodes::space, {}, "", count},
        {"F10", &KeyCodes::f10, {}, "", count},
        {"Escape", &KeyCodes::escape, {}, "", count},
    };
    // Addresses are compared, so the result must be the table's own row and not a copy; it is
    // valid only as long as the array is.
    EXPECT_EQ(keyEndingWith(keys, endF10), &keys[1]);
    EXPECT_EQ(keyEndingWith(keys, endEscape), &keys[2]);
    EXPECT_EQ(keyEndingWith(keys, endNone), nullptr);
    // F4 can end a field, but this table has no row for it. The answer is nullptr, which a caller
    // has to check before using the row.
    EXPECT_EQ(keyEndingWith(keys, endF4), nullptr);
    // With no row found the answer falls back to stay. As count would also return stay, the
    // counter check on the next line is what shows that no action ran.
    EXPECT_EQ(actOnEnding(keys, endNone), AfterKey::stay);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(actOnKey(keys, " "), AfterKey::stay);
    EXPECT_EQ(actOnKey(keys, ""), AfterKey::stay);
    // The counter was still 0 before the two actOnKey calls, so exactly one of them found a row
    // and ran its action.
    EXPECT_EQ(actions, 1);
}

}  // namespace
}  // namespace halvex
