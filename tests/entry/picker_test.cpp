// The competitor picker: its page with the heads in the border, the bar,
// scrolling by row and by page, Home and End, Enter and Escape.
#include "entry/picker.h"

#include <string>
#include <vector>

#include "core/race_data.h"
#include "support/screen_test.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Queues keys, runs the picker on an emulated screen and reads back what it drew or returned. A
// run gives true when the picker has returned and false when the keys ran out while it still
// waited, so a test without a leaving key looks at the open page. The picker opens with the bar on
// competitor 1 whatever number is passed in; that number comes back only on Escape or F4. On the
// first page competitor n stands on row n + 1.
class Picker : public ScreenTest {
protected:
    // The override hides the base SetUp, so it has to call it itself, and first, before the
    // colours and the screen are touched.
    void SetUp() override {
        ScreenTest::SetUp();
        setColours(normalForeground, screenBackground);
        clearScreen();
    }
    // Written only when pickCompetitor returns. After a run that gave false it still holds the
    // value of an earlier run, so check the result of runPicker before reading it. GoogleTest
    // builds a new fixture for each test, but the cases of a loop share this one.
    std::int16_t picked = 0;
    bool runPicker(std::int16_t current) {
        return run([this, current] { picked = pickCompetitor(current); });
    }
    // The first competitor on the page and the one under the bar.
    static int firstShown() { return std::stoi(rowText(2, 2, 4)); }
    // Looks at column 6 because the bar covers columns 6 to 49 and leaves the number in columns 2
    // to 4 in the window colours. The rows 2 to 20 are the 19 list rows of a page.
    static int underBar() {
        for (int row = 2; row <= 20; ++row) {
            if (coloursAt(row, 6) == "15/13") return std::stoi(rowText(row, 2, 4));
        }
        // No competitor has the number 0, so a page without a bar fails the comparison with the
        // expected number.
        return 0;
    }
};

TEST_F(Picker, ListsEveryCompetitorWithTheBarOnTheFirst) {
    // The helm column is ten characters wide, so this name shows as "Jane Smith". The sail number
    // and the class below fill ten and twelve characters and show whole.
    competitors[1].helm = "Jane Smithson-Brown";
    competitors[1].sailNo = "GBR 421199";
    competitors[1].boatClass = "LASER RADIAL";
    competitors[3].helm = "Tom";
    competitors[3].boatClass = "TOPPER";
    // With no keys queued the picker is still waiting here, and the dump catches its first page.
    // The 57 must not move the bar or the page.
    EXPECT_FALSE(runPicker(57));
    EXPECT_EQ(screenDump(), R"(
┌───┤Helm        SailNo      Class├────────────────┐                    11:00:00|
│  1 Jane Smith  GBR 421199  LASER RADIAL          │                            |
│  2                                               │░░                          |
│  3 Tom                     TOPPER                │░░                          |
│  4                                               │░░                          |
│  5                                               │░░                          |
│  6                                               │░░                          |
│  7                                               │░░                          |
│  8                                               │░░                          |
│  9                                               │░░                          |
│ 10                                               │░░                          |
│ 11                                               │░░                          |
│ 12                                               │░░                          |
│ 13                                               │░░                          |
│ 14                                               │░░                          |
│ 15                                               │░░                          |
│ 16                                               │░░                          |
│ 17                                               │░░                          |
│ 18                                               │░░                          |
│ 19                                               │░░                          |
└────Escape = Cancel ▌ Enter = Goto competitor─────┘░░                          |
  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                          |
                                                                                |
                                                                                |
                                                                                |
cursor at row 2, column 50, shown
)");
    // The bar starts after the number: columns 2 to 5 of its row keep the window colours, as does
    // the row below.
    EXPECT_TRUE(spanHasColours(2, 6, 49, "15/13"));
    EXPECT_TRUE(spanHasColours(2, 2, 5, "15/3"));
    EXPECT_TRUE(spanHasColours(3, 6, 49, "15/3"));
}

TEST_F(Picker, KeysMoveTheBarAndThePage) {
    const KeyCodes& k = keyCodes;
    auto times = [](int n, const std::string& key) {
        return std::vector<std::string>(static_cast<std::size_t>(n), key);
    };
    // The first list is taken by value, so the keys are appended to a copy and the result is
    // returned.
    auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A page has 19 rows. The last one starts at 200 - 19 + 1 = 182, which puts 200 on its bottom
    // row. PgDn adds 19 to the first competitor: 1, 20, 39 and so on up to 172, where the next
    // step would give 191 and is held at 182. After nineteen Downs the page is 2 to 20, so
    // eighteen Ups bring the bar to its top row and the nineteenth scrolls.
    const struct {
        const char* name;
        std::vector<std::string> keys;
        int first;     // competitor on the first list row
        int selected;  // under the bar, and returned by Enter
    } cases[] = {
        {"nothing yet", {}, 1, 1},
        {"Up on competitor 1 does nothing", {k.up}, 1, 1},
        {"eighteen Downs stay on the page", times(18, k.down), 1, 19},
        {"the nineteenth Down scrolls by one", times(19, k.down), 2, 20},
        {"Up at the top of a page scrolls back", plus(times(19, k.down), times(19, k.up)), 1, 1},
        {"PgDn shows 20 to 38", {k.pageDown}, 20, 20},
        {"PgDn stops at the last page", times(11, k.pageDown), 182, 182},
        {"Up from the top of the second page", {k.pageDown, k.up}, 19, 19},
        {"PgUp on the first page goes to 1", plus(times(5, k.down), {k.pageUp}), 1, 1},
        {"PgUp a page back", {k.pageDown, k.pageDown, k.pageUp}, 20, 20},
        {"PgUp not above the first page", plus(times(3, k.down), {k.pageDown, k.pageUp}), 1, 1},
        {"End goes to 200 on the last page", {k.end}, 182, 200},
        {"Down on 200 does nothing", {k.end, k.down}, 182, 200},
        {"Home goes back to 1 on the first page", {k.end, k.home}, 1, 1},
        {"other keys are ignored", {"x", k.f1, k.left}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same keys are played twice: once without Enter, to read the page while it is open,
        // and once with Enter, to check the number returned. This works because a new run starts
        // again at competitor 1.
        keyboard.keys(c.keys);
        EXPECT_FALSE(runPicker(57));
        EXPECT_EQ(firstShown(), c.first);
        EXPECT_EQ(underBar(), c.selected);
        keyboard.keys(c.keys);
        keyboard.key(k.enter);
        // No case expects 57, so a picker that gave back its argument on Enter would be noticed.
        EXPECT_TRUE(runPicker(57));
        EXPECT_EQ(picked, c.selected);
    }
}

// Letters and digits find the first competitor whose sail number (blanks
// removed) or helm begins with them, in either case.
TEST_F(Picker, TypingFindsByTheStartOfTheSailNumberOrTheHelm) {
    const KeyCodes& k = keyCodes;
    // "gbr" fits three competitors: 3 and 90 by sail number and 150 by helm. "gbr42" still fits 3
    // and 90, and the 9 of "gbr429" leaves only 90. Backspace searches again from the start, so
    // the bar goes back from 90 to 3. Taking back the last character leaves the bar where the
    // search had put it.
    competitors[3].helm = "Jane Smith";
    competitors[3].sailNo = "GBR 4211";
    competitors[40].helm = "Tom Price";
    competitors[40].sailNo = "2981";
    competitors[90].helm = "Ann Walker";
    competitors[90].sailNo = "GBR 4299";
    competitors[150].helm = "Gbr Fan";
    // clang-format off
    const struct {
        const char* name;
        std::vector<std::string> keys;
        int selected;
        std::string bottomRow;
    } cases[] = {
        {"a sail number without its blank", {"g", "b", "r", "4", "2", "9"}, 90, "└────Find: gbr429 "},
        {"the first of several", {"G", "B", "R"}, 3, "└────Find: GBR "},
        {"a helm on another page", {"t", "o", "m"}, 40, "└────Find: tom "},
        {"nothing found leaves the bar", {k.down, "z"}, 2, "└────Find: z "},
        {"Backspace takes a character back", {"g", "b", "r", "4", "2", "9", k.backspace}, 3, "└────Find: gbr42 "},
        {"all taken back shows the hints again", {"a", k.backspace}, 90,
         "└────Escape = Cancel ▌ Enter = Goto competitor─────┘"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard.keys(c.keys);
        EXPECT_FALSE(runPicker(1));
        EXPECT_EQ(underBar(), c.selected);
        // Only the start of the row is compared. Both lengths count bytes, not columns, as a frame
        // character takes more than one byte in UTF-8. The blank that ends the expected text shows
        // that nothing follows the typed characters, which appear in the case they were typed in.
        EXPECT_EQ(rowText(21).substr(0, c.bottomRow.size()), c.bottomRow);
        keyboard.keys(c.keys);
        keyboard.key(k.enter);
        EXPECT_TRUE(runPicker(1));
        EXPECT_EQ(picked, c.selected);
    }
}

TEST_F(Picker, F4LeavesLikeEscape) {
    // PgDn has moved the bar to 20 and a search has begun when F4 comes, yet neither may change
    // the number returned.
    keyboard.keys({keyCodes.pageDown, "t", keyCodes.f4});
    EXPECT_TRUE(runPicker(57));
    EXPECT_EQ(picked, 57);
}

TEST_F(Picker, EscapeReturnsTheCompetitorTheEditorShowed) {
    // The bar stands on 21 when Escape is pressed.
    keyboard.keys({keyCodes.pageDown, keyCodes.down, keyCodes.escape});
    EXPECT_TRUE(runPicker(57));
    EXPECT_EQ(picked, 57);
}

TEST_F(Picker, TheOldBarRowIsRedrawnInTheWindowColours) {
    competitors[2].helm = "Ann";
    // The bar goes from row 2 over row 3 to row 4, so row 3 has been highlighted and then left.
    // Its text is checked as well as its colours, since the row is drawn again when the bar moves
    // on.
    keyboard.keys({keyCodes.down, keyCodes.down});
    EXPECT_FALSE(runPicker(1));
    EXPECT_TRUE(spanHasColours(3, 6, 49, "15/3"));
    EXPECT_EQ(rowText(3, 2, 12), "  2 Ann    ");
    EXPECT_TRUE(spanHasColours(4, 6, 49, "15/13"));
}

}  // namespace
}  // namespace halvex
