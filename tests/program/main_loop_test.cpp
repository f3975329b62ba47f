// Start-up, the main loop, the restart after an abandoned operation, the
// Quit menu, the About box and the clock tick.
#include "program/main_loop.h"

#include <functional>

#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "program/program.h"
#include "support/screen_test.h"
#include "timing/clock_tick.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Runs the whole program against a scripted keyboard and checks the screen, colours and global
// data at chosen points. Keys, waits and calls are queued first and played in order once runWhole
// starts, so a queued call sees the program exactly as it waits there for its next key. When the
// queue is used up, the run stops and the screen stays as it was for the checks that follow. Race
// data a test needs must be set from a queued call, because start-up empties the race first.
class MainLoop : public ScreenTest {
protected:
    // Runs the whole program; true when it ended through Quit.
    bool runWhole(const std::string& argument = "") {
        // False means that the program was still waiting when the queued keys ran out, so tests
        // that end at an open menu or question expect false.
        return run([&] { runProgram(argument); });
    }
};

// Blanks are skipped in front of the word but not behind it: "   MONO" counts and "MONO " does
// not. What follows must be the whole word, so "MONOCHROME" fails too.
TEST(MonochromeArgument, OnlyTheWordMonoInAnyCaseAfterBlanks) {
    const struct {
        const char* argument;
        bool monochrome;
    } cases[] = {{"MONO", true},    {"mono", true},   {"MoNo", true},     {"   MONO", true},
                 {"MONO ", false},  {"MONO X", false}, {"", false},        {"MONOCHROME", false},
                 {"colour", false}};
    for (const auto& c : cases) EXPECT_EQ(monochromeArgument(c.argument), c.monochrome) << c.argument;
}

TEST_F(MainLoop, StartsAtTheMainMenuWithHintAndStatusLine) {
    // 36907.25 seconds after midnight. The status line shows 10:15:07, with the fraction dropped.
    keyboard.setClock(10 * 3600 + 15 * 60 + 7.25);
    // No key is queued, so the run stops at the first wait, which is the main menu.
    EXPECT_FALSE(runWhole());
    // The first picture holds the text, the second one letter per cell for its colours, and the
    // list at the end gives each letter as foreground/background. The highlight h appears twice:
    // on the chosen item in row 9 and across the hint in row 25. The shadow d lies two columns to
    // the right of the menu and one row below it.
    expectScreen(R"(
Untitled                                                                10:15:07|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                            ┌────────────────────┐                              |
                            │Clear Times         │                              |
                            │Edit Race Info      │░░                            |
                            │Edit Competitor Info│░░                            |
                            │Calculate Results   │░░                            |
                            │Countdown Menu      │░░                            |
                            │File Menu           │░░                            |
                            │Options             │░░                            |
                            │About               │░░                            |
                            │Quit Program        │░░                            |
                            └────────────────────┘░░                            |
                              ░░░░░░░░░░░░░░░░░░░░░░                            |
                                                                                |
                                                                                |
                    Press <Alt> + <Enter> to run full screen                    |
                                                                                |
                                                                                |
                          Clear race details/times                              |
)", R"(
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwssssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswhhhhhhhhhhhhhhhhhhhhwssssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssddddddddddddddddddddddssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh|
)", {{'d', "0/1"}, {'h', "15/13"}, {'s', "15/1"}, {'w', "15/3"}});
}

// Start-up must not rely on fresh globals, so they are filled with leftovers from another race
// before startUp is called directly.
TEST_F(MainLoop, StartUpForgetsWhatAnEarlierRaceLeft) {
    raceName = "Old race";
    raceFileName = "OLD";
    dataPath = "d:\\races\\";
    startTime = 50000;
    competitors[3].helm = "Ann";
    competitors[3].finishTime = 45000;
    handicapTable[5].className = "Laser";
    handicapTable[5].handicapNumber = 1100;
    order[1] = 7;
    // Any item but the first will do; the check at the end needs the bar to have somewhere to come
    // back from.
    mainSelection = 4;
    startUp("");
    EXPECT_EQ(raceName, "");
    EXPECT_EQ(raceFileName, "");
    EXPECT_EQ(dataPath, "./");
    EXPECT_EQ(raceFileExtension, ".HVX");
    // 39600 seconds is 11:00:00, the start time a new race begins with.
    EXPECT_EQ(startTime, 39600.0f);
    EXPECT_TRUE(competitors[3].helm.blank());
    EXPECT_EQ(competitors[3].finishTime, 0);
    EXPECT_NE(handicapTable[5].className.trimmed(), "Laser");  // the class table is read afresh
    // Order goes back to each competitor in his own place, so the 7 put there above becomes 1.
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(mainSelection, 1);
}

TEST_F(MainLoop, MonoStartsMonochromeAndF1SwitchesToColour) {
    // Queued ahead of F1, so it looks at the menu while the program is still monochrome. Checked
    // after the run, these colours would already be gone.
    keyboard.call([] {
        EXPECT_NE(monochromeScheme, 0);
        // In monochrome the bar is the reverse of the plain screen: 0/7 on the chosen item against
        // 7/0 elsewhere.
        EXPECT_TRUE(spanHasColours(9, 30, 49, "0/7"));
        EXPECT_TRUE(spanHasColours(22, 1, 80, "7/0"));
    });
    keyboard.key(keyCodes.f1);
    // The leading blanks and the lower case go through the same argument check as in the test
    // above, this time by way of the whole program.
    EXPECT_FALSE(runWhole("  mono"));
    EXPECT_EQ(monochromeScheme, 0);
    // The menu is redrawn in colour at once, without another key; the bar is back to 15/13.
    EXPECT_TRUE(spanHasColours(9, 30, 49, "15/13"));
}

TEST_F(MainLoop, EscapeOpensQuitAndEscapeThereReturns) {
    keyboard.key(keyCodes.escape);
    // Looks at the Quit menu between the two Escapes. The bar is on Confirm Quit, which is why
    // Escape and then Enter quits in the tests below.
    keyboard.call([] {
        EXPECT_EQ(rowText(12, 34, 45), "Confirm Quit");
        EXPECT_EQ(rowText(13, 34, 45), "Cancel      ");
        EXPECT_TRUE(spanHasColours(12, 34, 45, "15/13"));
    });
    keyboard.key(keyCodes.escape);
    // The second Escape only closes the Quit menu, so the program goes on waiting at the main
    // menu.
    EXPECT_FALSE(runWhole());
    EXPECT_EQ(rowText(17, 30, 49), "Quit Program        ");
    EXPECT_TRUE(spanHasColours(17, 30, 49, "15/13"));  // the bar stays on the item chosen
}

// The race is empty here, so there is nothing to save and Confirm Quit ends the program without a
// question.
TEST_F(MainLoop, ConfirmQuitEndsTheProgramGreyOnBlack) {
    keyboard.keys({keyCodes.escape, keyCodes.enter});
    EXPECT_TRUE(runWhole());
    // The screen is wiped on the way out, status line included, and left in 7/0 rather than the
    // program's own colours.
    EXPECT_EQ(rowText(1), std::string(80, ' '));
    EXPECT_TRUE(spanHasColours(12, 1, 80, "7/0"));
}

TEST_F(MainLoop, ConfirmQuitWithUnsavedChangesAsksFirst) {
    // The helm is set from the queue, once the main menu is waiting. Set before runWhole, it would
    // be emptied by start-up and no question would come.
    keyboard.call([] { competitors[1].helm = "Ann Lee"; });
    keyboard.keys({keyCodes.escape, keyCodes.enter});
    // The question is left unanswered, so the run stops there and the picture below shows it open.
    EXPECT_FALSE(runWhole());
    // The line with ^ marks the cursor on the row above and is not a row itself. The hint in row
    // 25 still belongs to the Quit Program item.
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                         ┌ Quit Program ─────────────┐                          |
                         │                           │                          |
                         │ The race has changes that │░░                        |
                         │ are not saved in a file.  │░░                        |
                         │ Quit anyway? <Y/N>        │░░                        |
                                             ^
                         │                           │░░                        |
                         └───────────────────────────┘░░                        |
                           ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                        |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                  Exit program                                  |
)");
}

// Each case prepares a race, chooses Confirm Quit and tells whether a question must come and
// whether the program ends. Only "Y" or "y" quits past the question; "N", Escape and Enter all go
// back to the main menu.
TEST_F(MainLoop, QuitAnswersAndWhatCountsAsSaved) {
    const struct {
        const char* name;
        std::function<void()> race;
        const char* answer;  // nullptr: no question comes
        bool quits;
    } cases[] = {
        {"an empty race", [] {}, nullptr, true},
        {"a new entry, Y", [] { competitors[1].helm = "Ann Lee"; }, "Y", true},
        {"a new entry, y", [] { competitors[1].helm = "Ann Lee"; }, "y", true},
        {"a new entry, N", [] { competitors[1].helm = "Ann Lee"; }, "N", false},
        {"a new entry, Escape", [] { competitors[1].helm = "Ann Lee"; }, "\x1b", false},
        {"a new entry, Enter", [] { competitors[1].helm = "Ann Lee"; }, "\r", false},
        {"a race name only", [] { raceName = "Club Champs"; }, "n", false},
        {"saved",
         [this] {
             // The entry is made and then written to a race file within the same call, so at
             // Confirm Quit the race equals its file and no question comes.
             competitors[1].helm = "Ann Lee";
             ASSERT_TRUE(saveRace(tempFolder() + "/ANN.HVX", flagFalse));
         },
         nullptr, true},
        {"saved, with a finish waiting on the finish line",
         [this] {
             competitors[1].helm = "Ann Lee";
             ASSERT_TRUE(saveRace(tempFolder() + "/ANN.HVX", flagFalse));
             // The race equals its file, but this finish is in neither the file nor a competitor,
             // so quitting would lose it.
             waitingFinishes = {43000};
         },
         "n", false},
        {"changed after the save",
         [this] {
             competitors[1].helm = "Ann Lee";
             ASSERT_TRUE(saveRace(tempFolder() + "/ANN.HVX", flagFalse));
             // The file still holds the helm but not this finish time, and the earlier save no
             // longer counts.
             competitors[1].finishTime = 43000;
         },
         "n", false},
        {"exported, not saved",
         [this] {
             competitors[1].helm = "Ann Lee";
             competitors[1].handicap = 1100;
             // Written with flagTrue this is an export, and an export does not make the race count
             // as saved.
             ASSERT_TRUE(saveRace(tempFolder() + "/ANN.ASC", flagTrue));
         },
         "n", false},
        {"loaded",
         [this] {
             competitors[1].helm = "Ann Lee";
             ASSERT_TRUE(saveRace(tempFolder() + "/ANN.HVX", flagFalse));
             // Makes the race differ from its file, so the quiet exit that follows is owed to
             // loadRace and not to the save before it.
             competitors[1].helm = "Bob Hay";
             dataPath = tempFolder() + "/";
             raceFileName = "ANN";
             // loadRace looks in dataPath for raceFileName, so both were set to the file written
             // above.
             ASSERT_TRUE(loadRace());
         },
         nullptr, true},
        {"emptied again after changes",
         [] {
             // What counts is the content, not the act of typing: a helm entered and removed again
             // leaves an empty race, which may be dropped without asking.
             competitors[1].helm = "Ann Lee";
             competitors[1].helm = "";
         },
         nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away what the last case left, such as a saved file's state or a waiting finish,
        // before the next keys are queued.
        SetUp();
        // Plays when the main menu first waits, after start-up has emptied the race and before
        // Escape opens the Quit menu.
        keyboard.call(c.race);
        keyboard.keys({keyCodes.escape, keyCodes.enter});
        // With nullptr nothing is queued for the question. If one came all the same, the run would
        // stop there and return false where these cases expect true.
        if (c.answer != nullptr) {
            keyboard.call([] { EXPECT_EQ(rowText(13, 26, 54), "│ Quit anyway? <Y/N>        │"); });
            keyboard.key(c.answer);
        }
        // Back at the main menu the program waits for a key.
        keyboard.call([] { EXPECT_EQ(rowText(17, 30, 49), "Quit Program        "); });
        // The check queued just above is reached only when the program goes back to its main menu.
        // Where it quits, the run ends first and the check stays unplayed.
        EXPECT_EQ(runWhole(), c.quits);
    }
}

TEST_F(MainLoop, AboutShowsNameAndVersionAndAnyKeyCloses) {
    // Seven steps down from the first item lead to the eighth, About, in row 9 + 7 = 16.
    for (int i = 0; i < 7; ++i) keyboard.key(keyCodes.down);
    keyboard.key(keyCodes.enter);
    keyboard.call([] {
        // The About box is drawn over the main menu, whose top and bottom borders stay visible
        // above and below it.
        expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                            ┌────────────────────┐                              |
                         ┌ About ───────────────────┐                           |
                         │                          │                           |
                         │ Halvex                   │░░                         |
                         │ Version 1.14a            │░░                         |
                         │ (c) 2026 the Halvex team │░░                         |
                         │ https://halvex.test/     │░░                         |
                                               ^
                         │                          │░░                         |
                         └──────────────────────────┘░░                         |
                           ░░░░░░░░░░░░░░░░░░░░░░░░░░░░                         |
                            └────────────────────┘░░                            |
                              ░░░░░░░░░░░░░░░░░░░░░░                            |
                                                                                |
                                                                                |
                    Press <Alt> + <Enter> to run full screen                    |
                                                                                |
                                                                                |
                               About this program                               |
)");
    });
    // One second passes with no key pressed, so the status line has to go from 11:00:00 to
    // 11:00:01 while the box stays open.
    keyboard.wait(1.0);  // the clock keeps running while the box waits
    keyboard.call([] { EXPECT_EQ(rowText(1, 73, 80), "11:00:01"); });
    // A function key with no meaning in the box, to show that closing it does not depend on Enter
    // or Escape.
    keyboard.key(keyCodes.f10);
    EXPECT_FALSE(runWhole());
    EXPECT_TRUE(spanHasColours(16, 30, 49, "15/13"));  // back on the main menu, bar on About
    EXPECT_EQ(rowText(22, 21, 60), "Press <Alt> + <Enter> to run full screen");
}

TEST_F(MainLoop, RestartPutsTheBarBackOnTheFirstItem) {
    // Moves the bar to the third item, so that finding it on the first one afterwards proves a
    // restart and not just an unmoved bar.
    keyboard.keys({keyCodes.down, keyCodes.down});
    keyboard.key("x");
    keyboard.call([] { errorTrap(55); });  // an unlisted failure abandons the screen
    keyboard.key("z");                       // its box waits for a key
    // False although the trap was called: the failure does not end the program, which comes back
    // to the main menu and waits.
    EXPECT_FALSE(runWhole());
    EXPECT_TRUE(spanHasColours(9, 30, 49, "15/13"));
    EXPECT_EQ(mainSelection, 1);
    // The error must be forgotten by the restart, or later work would start with an old failure
    // still on record.
    EXPECT_EQ(errorFlag, 0);
}

TEST_F(MainLoop, RestartAfterAShortFileClearsTheFileMenuRequest) {
    keyboard.key(keyCodes.down);
    keyboard.key("x");
    // Unlike the failure in the test above, number 62 leads back into the File menu after the
    // restart, so that another file can be chosen.
    keyboard.call([] { errorTrap(62); });
    keyboard.key("y");  // the trap's box waits for a key
    keyboard.call([] {
        // By the time the File menu waits for a key the request is already used up, so it cannot
        // open the menu a second time.
        EXPECT_EQ(reopenFileMenu, 0);
        // The whole screen is searched because only the menu's presence matters, not its place;
        // the dump is printed if the text is missing.
        EXPECT_NE(screenDump().find("Load Race"), std::string::npos) << screenDump();  // the File menu
    });
    // Leaves the File menu that the restart opened. The main menu behind it has its bar on the
    // first item, not on the second where it was before the failure.
    keyboard.key(keyCodes.escape);
    EXPECT_FALSE(runWhole());
    EXPECT_EQ(mainSelection, 1);
}

// The tick draws the time in the middle of whatever another screen is doing, so it has to put back
// the cursor place, its visibility and the current colours.
TEST_F(MainLoop, ClockTickPutsCursorColoursAndVisibilityBack) {
    // 9.9 seconds must show as 09: the clock cuts off the fraction and does not round up to 10.
    keyboard.setClock(13 * 3600 + 5 * 60 + 9.9);
    // The cursor stays shown or hidden as the screen has it, whatever the
    // flag: a question after a menu (flag off) keeps its cursor, a button
    // in a form (flag on) stays without one.
    const struct {
        Flag flag;
        // All four pairs of flag and shown are tried. The two that disagree matter most, as a tick
        // that went by the flag would fail there.
        bool shown;
    } cases[] = {{flagTrue, true}, {flagFalse, false}, {flagFalse, true}, {flagTrue, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", shown " << c.shown);
        setColours(normalForeground, screenBackground);
        clearScreen();
        // Neither number matches the 15/1 of the clock, so colours left over from drawing the time
        // would be noticed.
        setColours(14, 2);
        cursorVisible = c.flag;
        // Sets visibility apart from the flag above, which is how the two can disagree.
        moveCursor(10, 20, c.shown);
        clockTick();
        EXPECT_EQ(rowText(1, 73, 80), "13:05:09");
        EXPECT_TRUE(spanHasColours(1, 73, 80, "15/1"));
        EXPECT_EQ(cursorRow(), 10);
        EXPECT_EQ(cursorColumn(), 20);
        EXPECT_EQ(screen.cursorShown, c.shown);
        // Written after the cursor checks because it moves the cursor. The letter lands at row 10,
        // column 20, and takes the current colours, so 14/2 there proves that the tick restored
        // them.
        putText("x");
        EXPECT_EQ(coloursAt(10, 20), "14/2");
    }
}

}  // namespace
}  // namespace halvex
