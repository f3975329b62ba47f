// The Clear menu: finishing times only (after a "Y" when they are not saved
// in a race file), or everything after a "Y".
#include "program/clear_race.h"

#include <functional>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "files/race_file.h"
#include "program/main_loop.h"
#include "results/calculate.h"
#include "results/csv_export.h"
#include "support/screen_test.h"
#include "ui/menu.h"

namespace halvex {
namespace {

// Drives clearRace by scripted keys and compares the race globals before and after. SetUp fills
// every competitor slot and the race settings with known values, each test queues keys and hands
// clearRace to run, and the expect helpers compare the result with those values. Clearing the
// times keeps the entries and race details, while clearing everything also empties these, yet both
// leave what expectRaceKept lists. Whether the first menu item asks depends on the race differing
// from its file, so saveTheRace has to run before any change that is meant to count as unsaved.
// Tests that loop over cases call SetUp again before each one.
class ClearRace : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        loadMenu(clearMenuTable);
        raceName = "Summer Series 3";
        raceDate = "12 June 2024";
        raceOfficer = "R. Hughes";
        raceFileName = "SUMMER1";
        dataPath = "d:\\races\\";
        startTime = 40500;
        starMode = flagTrue;
        lapCorrection = flagTrue;
        lastScored = 2;
        handicapTable[1] = {"Laser", 1100};
        // The times agree with one another: competitor 5 finishes at 43005, which is 2505 after
        // the start at 40500, and gets 2305 corrected. Values that differ by slot let a mixed-up
        // or skipped competitor show.
        for (int k = 1; k <= maxCompetitors; ++k) {
            Competitor& c = competitors[k];
            c.helm = "Helm " + std::to_string(k);
            c.crew = "Crew";
            c.sailNo = std::to_string(1000 + k);
            c.boatClass = "Laser";
            c.handicap = 1100;
            c.finishTime = 43000 + k;
            c.elapsedTime = 2500 + k;
            c.correctedTime = 2300 + k;
            c.laps = 3;
            // One competitor has a result code, so the tests can see codes being cleared as well
            // as times.
            c.resultCode = k == 5 ? "DNF" : "";
            // The order starts reversed, with order[1] holding maxCompetitors, so that a reset to
            // 1, 2, 3 can be told from an order left alone.
            order[k] = static_cast<std::int16_t>(maxCompetitors + 1 - k);
        }
    }
    // The race as it stands is written to a race file: it counts as saved.
    void saveTheRace() { ASSERT_TRUE(saveRace(tempFolder() + "/SUMMER1.HVX")); }
    // Slots count from 1, so order[0] is not looked at. SetUp reverses the order, hence true here
    // means that the clear rewrote it.
    static bool orderIsIdentity() {
        for (int k = 1; k <= maxCompetitors; ++k) {
            if (order[k] != k) return false;
        }
        return true;
    }
    // Holds what survives either kind of clear, which is why the tests of a successful clear call
    // it as well as expectNothingChanged.
    static void expectRaceKept() {
        EXPECT_EQ(startTime, 40500.0f);
        EXPECT_EQ(dataPath, "d:\\races\\");
        EXPECT_EQ(starMode, flagTrue);
        EXPECT_EQ(lapCorrection, flagTrue);
        EXPECT_EQ(lastScored, 2);
        EXPECT_EQ(handicapTable[1].className.trimmed(), "Laser");
        EXPECT_EQ(handicapTable[1].handicapNumber, 1100);
    }
    // Compares with the values SetUp gave, so it holds only if the test itself has changed none of
    // them since.
    static void expectNothingChanged() {
        expectRaceKept();
        EXPECT_EQ(raceName, "Summer Series 3");
        EXPECT_EQ(raceFileName, "SUMMER1");
        for (int k = 1; k <= maxCompetitors; ++k) {
            SCOPED_TRACE(k);
            const Competitor& c = competitors[k];
            // An ASSERT in a helper returns from the helper alone: the first wrong competitor ends
            // this comparison instead of reporting every slot, and the calling test goes on.
            ASSERT_EQ(c.helm.trimmed(), "Helm " + std::to_string(k));
            ASSERT_EQ(c.finishTime, 43000 + k);
            ASSERT_EQ(c.correctedTime, 2300 + k);
            ASSERT_EQ(c.laps, 3);
            ASSERT_EQ(order[k], maxCompetitors + 1 - k);
        }
        EXPECT_EQ(competitors[5].resultCode.str(), "DNF");
    }
};

TEST_F(ClearRace, FinishingTimesGoWithLapsAndCodesAndTheEntriesStay) {
    saveTheRace();
    keyboard.key(keyCodes.enter);
    // One Enter is enough because the race was just saved. True means that clearRace came back by
    // itself without needing another key.
    EXPECT_TRUE(run(clearRace));
    for (int k = 1; k <= maxCompetitors; ++k) {
        SCOPED_TRACE(k);
        const Competitor& c = competitors[k];
        ASSERT_EQ(c.finishTime, 0);
        ASSERT_EQ(c.elapsedTime, 0);
        ASSERT_EQ(c.correctedTime, 0);
        ASSERT_EQ(c.laps, 0);
        ASSERT_TRUE(c.resultCode.blank());
        ASSERT_EQ(c.helm.trimmed(), "Helm " + std::to_string(k));
        ASSERT_EQ(c.crew.trimmed(), "Crew");
        ASSERT_EQ(c.sailNo.trimmed(), std::to_string(1000 + k));
        ASSERT_EQ(c.boatClass.trimmed(), "Laser");
        ASSERT_EQ(c.handicap, 1100);
    }
    // Scoring positions mean nothing once the times are gone, so the order must be back to entry
    // order.
    EXPECT_TRUE(orderIsIdentity());
    EXPECT_EQ(raceName, "Summer Series 3");
    EXPECT_EQ(raceDate, "12 June 2024");
    EXPECT_EQ(raceOfficer, "R. Hughes");
    EXPECT_EQ(raceFileName, "SUMMER1");
    expectRaceKept();

    // A new calculation finds nothing to rank.
    keyboard.key(" ");
    // Starts as flagTrue so that the flagFalse expected below can only have come from
    // calculateResults.
    Flag listed = flagTrue;
    EXPECT_TRUE(run([&] { listed = calculateResults(); }));
    EXPECT_EQ(listed, flagFalse);
}

TEST_F(ClearRace, UnsavedFinishingTimesAreAskedAbout) {
    keyboard.key(keyCodes.enter);
    // False because the keys run out while the question still waits for an answer, which leaves
    // the box on the screen to be compared.
    EXPECT_FALSE(run(clearRace));
    expectScreen(R"(
SUMMER1                                                                 11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                           ┌─────────────────────┐                              |
                           ┌ CLEAR TIMES ─────────┐                             |
                           │                      │░                            |
                           │  Are you sure <Y/N>  │░░                           |
                                                 ^
                           │                      │░░                           |
                           └──────────────────────┘░░                           |
                             ░░░░░░░░░░░░░░░░░░░░░░░░                           |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                     Clears competitor finishing times only                     |
)");
    // Showing the question must not touch the race; clearing has to wait for the answer.
    expectNothingChanged();
}

TEST_F(ClearRace, FinishingTimesClearAtOnceOnlyWhenNothingIsUnsaved) {
    // Each case brings the race into a state by its function, and asks tells whether the first
    // menu item must then put its question.
    const struct {
        const char* name;
        std::function<void()> race;
        bool asks;
    } cases[] = {
        {"saved", [this] { saveTheRace(); }, false},
        {"a finish time changed after the save",
         [this] {
             saveTheRace();
             competitors[7].finishTime = 43100;
         },
         true},
        {"a result code given after the save",
         [this] {
             saveTheRace();
             // A code alone is something to lose, even for a competitor whose finish time is as
             // saved.
             competitors[8].resultCode = "DNS";
         },
         true},
        {"scored again after the save (corrected times are worked out, not entered)",
         [this] {
             saveTheRace();
             competitors[9].correctedTime = 1;
         },
         false},
        {"a helm renamed after the save, times saved",
         [this] {
             saveTheRace();
             // The comparison with the file covers the entries too, so a new helm makes the race
             // unsaved although this clear would keep the name.
             competitors[3].helm = "Zoe";
         },
         true},
        {"unsaved, but no finish time or result code to lose",
         [] {
             // Both fields have to go in every slot, since the DNF that SetUp gives competitor 5
             // would by itself be a result to lose.
             for (int k = 1; k <= maxCompetitors; ++k) {
                 competitors[k].finishTime = 0;
                 competitors[k].resultCode = "";
             }
         },
         false},
        {"loaded from a file",
         [this] {
             saveTheRace();
             // Makes the race differ from the file first, so it is the load that must bring the
             // two together again.
             competitors[7].finishTime = 43100;
             dataPath = tempFolder() + "/";
             raceFileName = "SUMMER1";
             // The load finds the file through dataPath and raceFileName, hence the temporary
             // folder set just before and the usual path put back after. A failed ASSERT leaves
             // only this lambda.
             ASSERT_TRUE(loadRace());
             dataPath = "d:\\races\\";
         },
         false},
        {"exported only", [this] { ASSERT_TRUE(exportCsv(tempFolder() + "/SUMMER1.ASC")); }, true},
        {"saved, with a finish waiting on the finish line",
         [this] {
             saveTheRace();
             // Set after the save, so every competitor still matches the file and the waiting
             // finish is the only reason to ask.
             waitingFinishes = {43200};
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once for a whole test, so it is repeated here to undo what the
        // case before cleared or changed.
        SetUp();
        c.race();
        // The "n" tells the two outcomes apart: where the question comes it keeps competitor 1 at
        // 43001, and where none comes Enter has already cleared the time and the "n" is not
        // needed.
        keyboard.keys({keyCodes.enter, "n"});
        EXPECT_TRUE(run(clearRace));
        EXPECT_EQ(competitors[1].finishTime == 0, !c.asks);
    }
    // Yes clears the waiting finishes with the rest.
    waitingFinishes = {43200};
    // The last case was answered with "n", so its finish times are still there and the question
    // comes again.
    keyboard.keys({keyCodes.enter, "y"});
    EXPECT_TRUE(run(clearRace));
    EXPECT_TRUE(waitingFinishes.empty());
}

TEST_F(ClearRace, YesClearsUnsavedFinishingTimesAndAnyOtherKeyKeepsThem) {
    const struct {
        const char* key;
        // Only y in either case clears. Enter and Escape count as a no, so a key pressed twice by
        // mistake loses nothing.
        bool clears;
    } cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"N", false}, {"\r", false}, {"\x1b", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        keyboard.keys({keyCodes.enter, c.key});
        EXPECT_TRUE(run(clearRace));
        if (c.clears) {
            EXPECT_EQ(competitors[1].finishTime, 0);
            EXPECT_TRUE(competitors[5].resultCode.blank());
            // Even a yes takes only times and codes from this menu item; the entry stays.
            EXPECT_EQ(competitors[1].helm.trimmed(), "Helm 1");
        } else {
            expectNothingChanged();
        }
    }
}

TEST_F(ClearRace, ClearAllAsksFirst) {
    // Down moves from the first item to the second, the one that clears everything.
    keyboard.keys({keyCodes.down, keyCodes.enter});
    EXPECT_FALSE(run(clearRace));
    // The title is what tells this question from the one for the times, as the wording inside the
    // box is the same.
    EXPECT_EQ(rowText(11, 28, 51), "┌ CLEAR ALL ───────────┐");
    EXPECT_EQ(rowText(13, 30, 49), " Are you sure <Y/N> ");
    expectNothingChanged();
}

TEST_F(ClearRace, ClearAllWithYesEmptiesTheRaceButKeepsTheStartTime) {
    for (const char* yes : {"y", "Y"}) {
        SCOPED_TRACE(yes);
        SetUp();
        keyboard.keys({keyCodes.down, keyCodes.enter, yes});
        EXPECT_TRUE(run(clearRace));
        for (int k = 1; k <= maxCompetitors; ++k) {
            SCOPED_TRACE(k);
            const Competitor& c = competitors[k];
            ASSERT_TRUE(c.helm.blank() && c.crew.blank() && c.sailNo.blank() && c.boatClass.blank());
            ASSERT_TRUE(c.resultCode.blank());
            ASSERT_EQ(c.handicap, 0);
            ASSERT_EQ(c.finishTime, 0);
            ASSERT_EQ(c.elapsedTime, 0);
            ASSERT_EQ(c.correctedTime, 0);
            ASSERT_EQ(c.laps, 0);
        }
        // With every entry blank the reversed order must still be reset, or later entries would
        // appear in the old race's order.
        EXPECT_TRUE(orderIsIdentity());
        EXPECT_EQ(raceName, "");
        EXPECT_EQ(raceDate, "");
        EXPECT_EQ(raceOfficer, "");
        // The dash stands for a race without a file name, where the other race texts simply become
        // empty.
        EXPECT_EQ(raceFileName, "-");
        expectRaceKept();
    }
}

TEST_F(ClearRace, AnyOtherAnswerOrEscapeChangesNothing) {
    // The first five cases answer the question with something other than y. The last two leave the
    // menu without reaching it, Up from the first item landing on the way back to the main menu.
    const struct {
        const char* name;
        std::vector<std::string> keys;
    } cases[] = {
        {"n", {keyCodes.down, keyCodes.enter, "n"}},
        {"N", {keyCodes.down, keyCodes.enter, "N"}},
        {"Enter", {keyCodes.down, keyCodes.enter, keyCodes.enter}},
        {"Escape", {keyCodes.down, keyCodes.enter, keyCodes.escape}},
        {"F1", {keyCodes.down, keyCodes.enter, keyCodes.f1}},
        {"Escape in the menu", {keyCodes.escape}},
        {"Return to Main Menu", {keyCodes.up, keyCodes.enter}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& k : c.keys) keyboard.key(k);
        EXPECT_TRUE(run(clearRace));
        expectNothingChanged();
    }
}

TEST_F(ClearRace, StatusLineShowsTheDashAfterClearAll) {
    keyboard.keys({keyCodes.enter, keyCodes.down, keyCodes.enter, "y"});
    // The first Enter opens the Clear menu from the main loop, then Down, Enter and y clear
    // everything. False because the loop goes on waiting for keys after that.
    EXPECT_FALSE(run(mainLoop));
    // Eleven columns are read, not one, so that letters left over from the longer SUMMER1 behind
    // the dash would be noticed.
    EXPECT_EQ(rowText(1, 1, 11), "-          ");
    EXPECT_EQ(rowText(9, 30, 49), "Clear Times         ");
}

}  // namespace
}  // namespace halvex
