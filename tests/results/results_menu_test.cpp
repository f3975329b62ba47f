// The results menu, the result list on screen and on paper.
#include "results/results_menu.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "results/calculate.h"
#include "results/race_day_sailed.h"
#include "support/screen_test.h"
#include "support/source_files.h"
#include "ui/menu.h"

namespace halvex {
namespace {

// One boat as a test enters it, ready for aggregate initialisation in field order. The finish is a
// time of day in seconds, so 42600 is 11:50:00, and 0 stands for no finish. Laps of 0 mean none
// were noted, an empty code means no result code, and an empty crew leaves the crew line of the
// listing blank.
struct Entry {
    int number;
    const char* helm;
    const char* crew;
    const char* sailNo;
    const char* boatClass;
    int handicap;
    int finish;
    int laps;
    const char* code;
};

// Tests of the results menu and of both ways to list a race. The helpers fill the global race
// data; a test then scripts keys on the virtual keyboard and looks at the screen or at the printed
// bytes. In these tests a run is true when the procedure came to its end, and false when it was
// still waiting for a key the script did not hold, which leaves the prompt on the screen to be
// checked.
class ResultList : public ScreenTest {
protected:
    // Fills the slot with the entry's own number, so entering a number again replaces these
    // fields. The fleet and the crossings of the line are left alone: a test that needs crossings
    // sets them after this call. Elapsed and corrected times are not touched either, as they are
    // for the calculation to fill in.
    static void enter(const Entry& e) {
        Competitor& c = competitors[e.number];
        c.helm = e.helm;
        c.crew = e.crew;
        c.sailNo = e.sailNo;
        c.boatClass = e.boatClass;
        // Handicap and laps are 16-bit fields in the race data, hence the casts; the values used
        // here are far inside that range.
        c.handicap = static_cast<std::int16_t>(e.handicap);
        c.finishTime = e.finish;
        c.laps = static_cast<std::int16_t>(e.laps);
        c.resultCode = e.code;
    }
    // Six listed boats: a winner, a tie for second, a crewless boat, a
    // finisher behind them and two result codes.
    static void enterSummerRace() {
        raceName = "Summer Series 3";
        raceDate = "12 June 2024";
        raceOfficer = "R. Hughes";
        raceFileName = "SUMMER1";
        // 39600 s is 11:00:00. An elapsed time is the finish less this, so Ann's 42750 gives 3150
        // s, or 00:52:30.
        startTime = 39600;
        enter({1, "Cat Brown", "Dan Brown", "GBR 4", "Enterprise", 1000, 42600, 0, ""});
        enter({2, "Gus Green", "Hal Green", "4021", "Wayfarer", 1100, 43120, 0, ""});
        // Eve has a finish as well as a code. The code decides her place, behind the finishers,
        // yet her elapsed time of 4200 s is kept, which the star mode test relies on. Ivy below
        // has a code and no finish, so that both kinds are covered.
        enter({3, "Eve White", "Fay White", "777", "Topper", 1300, 43800, 0, "DNF"});
        enter({4, "Ann Smith", "Tom Smith", "12345", "Laser", 1100, 42750, 0, ""});
        enter({5, "Ivy Black", "Joe Black", "55", "Solo", 1140, 0, 0, "DNS"});
        enter({6, "Bob Jones", "", "998", "Mirror Dinghy", 1200, 43200, 0, ""});
    }
    // Compares screen rows from the given one on with the expected texts,
    // each padded with blanks to the full width.
    static void expectRows(int first, const std::vector<std::string>& rows) {
        // Rows are counted from 1, and a mismatch does not stop the loop, so one failure shows
        // every differing row of the block.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int row = first + static_cast<int>(i);
            std::string expected = rows[i];
            // The resize pads a short text and also cuts one longer than 80, and it counts bytes.
            // Expected rows should therefore be plain ASCII of at most 80 characters; rows with
            // box characters go through expectScreen instead.
            expected.resize(80, ' ');
            EXPECT_EQ(rowText(row), expected) << "row " << row << screenDump();
        }
    }
    static std::string fixture(const std::string& name) { return sourceFileBytes("tests/results/fixtures/" + name); }
    // Runs a listing procedure after the calculation, as the menu does.
    bool listing(void (*procedure)()) {
        // Calculation and listing share one run, so the scripted keys serve both: a question asked
        // by the calculation takes its answer before the listing reads a key. The calculation's
        // result is dropped here, so the procedure is called even when there was nothing to rank.
        // Use this with races that can be scored.
        return run([procedure] {
            calculateResults();
            procedure();
        });
    }
    // viewResults returns a bool, while listing takes a pointer to a function returning nothing,
    // so this wrapper drops the result. A test that wants the value calls viewResults itself
    // inside a run.
    static void view() { viewResults(); }
    // True when the screen last presented to the officer is the one the
    // program has drawn.
    bool presentedAsDrawn() const {
        const ScreenBuffer& seen = keyboard.presented;
        // The cells are a two-dimensional array, compared here as one flat range of rows times
        // columns. The cursor's place and visibility must agree too, so a box that is drawn but
        // not yet presented, or a cursor moved since, makes this false.
        return std::equal(&seen.cells[0][0], &seen.cells[0][0] + screenRows * screenColumns, &screen.cells[0][0]) &&
               seen.cursorRow == screen.cursorRow && seen.cursorColumn == screen.cursorColumn &&
               seen.cursorShown == screen.cursorShown;
    }
};

// The head takes rows 1 to 5 and an entry three rows (two of text and a rule), so six entries fill
// rows 6 to 23 and the prompt stands on row 24. No key is scripted, so the run stops at that
// prompt.
TEST_F(ResultList, FullPageHoldsSixEntriesAndThePrompt) {
    // Corrected times: Ann 3150 / 1100 gives 2864 s (00:47:44), Bob 3600 / 1200 and Cat 3000 /
    // 1000 both 3000 s, Gus 3520 / 1100 gives 3200 s. The difference is taken from the boat just
    // ahead, not from the winner: Gus shows 3200 - 3000 = 200 s, +00:03:20. The second boat of a
    // tie is marked "=" and has no difference. The class column holds ten characters, so "Mirror
    // Dinghy" is cut.
    enterSummerRace();
    EXPECT_FALSE(listing(view));
    // clang-format off
    expectRows(1, {
        " RESULTS for Summer Series 3 DATE: 12 June 2024 PAGE:  1                11:00:00",
        "",
        " Pos Helm/                  SailNo     Class/     Elapsed    Correct  Time",
        "     Crew                              PN         Time       Time     Diff.",
        "===============================================================================",
        "   1 Ann Smith              12345      Laser      00:52:30   00:47:44 -",
        "     Tom Smith                          1100",
        "-------------------------------------------------------------------------------",
        "   2 Bob Jones              998        Mirror Din 01:00:00   00:50:00 +00:02:16",
        "                                        1200",
        "-------------------------------------------------------------------------------",
        "=  3 Cat Brown              GBR 4      Enterprise 00:50:00   00:50:00 -",
        "     Dan Brown                          1000",
        "-------------------------------------------------------------------------------",
        "   4 Gus Green              4021       Wayfarer   00:58:40   00:53:20 +00:03:20",
        "     Hal Green                          1100",
        "-------------------------------------------------------------------------------",
        " DNS Ivy Black              55         Solo       -          -        -",
        "     Joe Black                          1140",
        "-------------------------------------------------------------------------------",
        " DNF Eve White              777        Topper     -          -        -",
        "     Fay White                          1300",
        "-------------------------------------------------------------------------------",
        " Press any key for NEXT PAGE [F4 or ESC to EXIT] >>>",
    });
    // clang-format on
    EXPECT_TRUE(spanHasColours(6, 1, 80, "15/1"));
}

// A full page ends in the page prompt even when its sixth entry was the last one. The key then
// leads to a page 2 with a head, its rule on row 5 and the end prompt on row 7, where the first
// run stops.
TEST_F(ResultList, SixEntriesThenAKeyGiveAPageOfOnlyTheHeaderAndTheEnd) {
    enterSummerRace();
    keyboard.key(" ");
    EXPECT_FALSE(listing(view));
    EXPECT_EQ(rowText(1, 1, 56), " RESULTS for Summer Series 3 DATE: 12 June 2024 PAGE:  2");
    expectRows(5, {std::string(79, '='), "", "END. Press any key..."});

    // This run starts again from page 1: the blank turns the page and "x" answers the end prompt,
    // so the procedure returns. The flag starts false, so it can only become true through the
    // value viewResults returns.
    keyboard.keys({" ", "x"});
    bool stayed = false;
    EXPECT_TRUE(run([&] {
        calculateResults();
        stayed = viewResults();
    }));
    EXPECT_TRUE(stayed);
}

TEST_F(ResultList, AnEntryWithoutAResultCodeAfterTheCodesStillCounts) {
    enterSummerRace();
    // A seventh boat without a handicap: it finished, but has no corrected
    // time, so it comes after the scored boats and the codes, with no place.
    enter({7, "Kim Grey", "Lee Grey", "31", "Laser", 0, 43000, 0, ""});
    // The six other boats fill page 1, so this key turns to page 2, where Kim's entry takes rows 6
    // to 8. Her elapsed time is 43000 - 39600 = 3400 s (00:56:40). It is shown although there is
    // no corrected time, and her handicap is printed as 0.
    keyboard.key(" ");
    EXPECT_FALSE(listing(view));
    // clang-format off
    expectRows(6, {
        "     Kim Grey               31         Laser      00:56:40   -        -",
        "     Lee Grey                           0",
        "-------------------------------------------------------------------------------",
        "",
        "END. Press any key...",
    });
    // clang-format on
}

TEST_F(ResultList, F4OrEscapeAtThePagePromptLeaveForTheMainMenu) {
    // Both keys are tried on a newly entered race. The seventh boat gives the list a real second
    // page, so the officer leaves before the end of the list.
    for (const std::string& key : {keyCodes.f4, keyCodes.escape}) {
        resetRaceData();
        enterSummerRace();
        enter({7, "Kim Grey", "Lee Grey", "31", "Laser", 1000, 43000, 0, ""});
        // Enter chooses View results, on which the menu opens, and the second key answers the page
        // prompt. The run must be true: had the program gone back to the results menu, it would be
        // waiting there for a key and the run would be false.
        keyboard.keys({keyCodes.enter, key});
        EXPECT_TRUE(run(resultsMenu));
    }
}

TEST_F(ResultList, TheEndPromptReturnsToTheResultsMenu) {
    enterSummerRace();
    // Enter opens the list, the first blank answers the page prompt and the second the end prompt.
    // The run is false because the results menu is up again and waiting, in contrast to F4 or
    // Escape at the page prompt.
    keyboard.keys({keyCodes.enter, " ", " "});
    EXPECT_FALSE(run(resultsMenu));
    EXPECT_EQ(rowText(11, 31, 49), "View results       ");
    EXPECT_TRUE(spanHasColours(11, 31, 49, "15/13"));
    // Row 6 held the first entry of the list, so a blank row here shows that the list was cleared
    // before the menu was drawn.
    EXPECT_EQ(rowText(6), std::string(80, ' '));
}

// Boats without laps among boats with them are scored as 1 lap only once
// the officer has said so; N scores nothing and goes back to the main
// menu, as when there is nothing to list.
TEST_F(ResultList, FinishersWithoutLapsAreScoredOnlyOnYes) {
    // Ann's 3 laps beside two finishers without laps are what brings up the question. Were all
    // three without laps, the laps would not differ and nothing would be asked.
    startTime = 39600;
    enter({1, "Ann Smith", "", "12345", "Laser", 1100, 42750, 3, ""});
    enter({2, "Cat Brown", "", "GBR 4", "Enterprise", 1000, 42600, 0, ""});
    enter({3, "Gus Green", "", "4021", "Wayfarer", 1100, 43120, 0, ""});
    // With no key scripted the run stops at the question. In the expected screen the line with
    // only "^" is not a row; it marks where the cursor stands in the row above it.
    EXPECT_FALSE(run(resultsMenu));
    expectScreen(R"(
                                                                        11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
           ┌ Results ────────────────────────────────────────────┐              |
           │                                                     │              |
           │ 2 finishers have no laps: they are scored as 1 lap. │░░            |
           │ Score anyway? <Y/N>                                 │░░            |
                                ^
           │                                                     │░░            |
           └─────────────────────────────────────────────────────┘░░            |
             ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░            |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
)");
    // The refusal is tested before the acceptance because both runs use the same race data. Ann's
    // elapsed time and lastScored are still 0 at this point only because nothing has been scored;
    // after the "y" run these checks would prove nothing.
    keyboard.key("n");
    EXPECT_TRUE(run(resultsMenu));
    EXPECT_EQ(competitors[1].elapsedTime, 0);
    EXPECT_EQ(lastScored, 0);
    keyboard.key("y");
    // False here means that the program went on past the scoring to the results menu and waits
    // there.
    EXPECT_FALSE(run(resultsMenu));
    EXPECT_EQ(rowText(11, 31, 49), "View results       ");
    EXPECT_EQ(lapCorrection, flagTrue);
    // Cat's elapsed time is 42600 - 39600 = 3000 s. Scored as 1 lap against Ann's 3 on handicap
    // 1000, it becomes 3 / (1 x 1000) x 3000 x 1000 = 9000.
    EXPECT_EQ(competitors[2].correctedTime, 9000);
}

TEST_F(ResultList, NothingToListReturnsWithoutTheMenu) {
    // A finish of 0 with no result code leaves nothing to rank, although the boat has a handicap.
    // One such boat is enough to reach the box.
    enter({1, "Ann Smith", "", "1", "Laser", 1100, 0, 0, ""});
    EXPECT_FALSE(run(resultsMenu));
    expectScreen(R"(
                                                                        11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
               ┌ Results ─────────────────────────────────────┐                 |
               │                                              │                 |
               │ There is not enough information to calculate │░░               |
               │ the results.                                 │░░               |
               │                                              │░░               |
               │ Press any key...                             │░░               |
                                 ^
               │                                              │░░               |
               └──────────────────────────────────────────────┘░░               |
                 ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░               |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
)");
    keyboard.key(" ");
    // The key closes the box and the procedure returns. Had the menu been opened after it, the run
    // would be waiting for another key and would be false.
    EXPECT_TRUE(run(resultsMenu));
}

TEST_F(ResultList, StarModeShowsTheElapsedTimeAndErrorForResultCodes) {
    enterSummerRace();
    // The mode affects how the two coded boats are written, which otherwise show "-" for both
    // times. Their places stay the same: entries start at row 6 and take three rows each, so the
    // fifth is on row 18 and the sixth on row 21. Eve's 43800 - 39600 = 4200 s is 01:10:00; Ivy
    // has no finish and shows zero.
    starMode = flagTrue;
    EXPECT_FALSE(listing(view));
    expectRows(18, {" DNS Ivy Black              55         Solo       00:00:00   ERROR    -"});
    expectRows(21, {" DNF Eve White              777        Topper     01:10:00   ERROR    -"});
}

TEST_F(ResultList, LapsFollowTheElapsedTimeWhileTheyCount) {
    // Competitor 1 without laps makes the laps differ: the correction is on,
    // once the officer has said to score the boat without laps as 1 lap,
    // and the list shows the lap it was scored on.
    startTime = 39600;
    enter({1, "Cat Brown", "Dan Brown", "GBR 4", "Enterprise", 1000, 42600, 0, ""});
    enter({2, "Ann Smith", "Tom Smith", "12345", "Laser", 1100, 42750, 2, ""});
    // The answer is taken by the calculation's question, so no key is left for the list and the
    // run stops at its end prompt. Cat's 3000 s on 1 lap become 2 / (1 x 1000) x 3000 x 1000 =
    // 6000 s (01:40:00), while Ann, on the most laps, keeps 3150 / 1100 = 2864 s. The difference
    // is 3136 s, or 00:52:16.
    keyboard.key("y");
    EXPECT_FALSE(listing(view));
    expectRows(2, {" Laps: as written"});
    expectRows(6, {"   1 Ann Smith              12345      Laser      00:52:30/2 00:47:44 -"});
    expectRows(9, {"   2 Cat Brown              GBR 4      Enterprise 00:50:00/1 01:40:00 +00:52:16"});
}

// Each listed boat's laps and the time of each lap, from its crossings of
// the line: the first from the start at 11:00:00, then from the crossing
// before. Cat was lapped on a course of 3 laps; Gus retired after one.
TEST_F(ResultList, TheLapsKeyShowsEachBoatsLapTimes) {
    startTime = 39600;
    // Each finisher has laps of its own, so no question comes up before the list. Ann's 3690 s on
    // 1100 give 3355 s; Cat's 2650 s on 2 laps give 3 / (2 x 1000) x 2650 x 1000 = 3975 s. Cat
    // would be second by corrected time alone as well, so in this race the rule shows in the
    // heading and not in the order.
    fleets[1].courseLaps = 3;
    fleets[1].lapRule = LapRule::lappedBehind;
    enter({1, "Ann Smith", "", "12345", "Laser", 1100, 43290, 3, ""});
    // Crossings are times of day, in order, and a finisher's last one equals its finish. The first
    // lap is 40800 - 39600 = 1200 s, the next 42060 - 40800 = 1260 s.
    competitors[1].crossings = {40800, 42060, 43290};  // 20:00, 21:00, 20:30
    enter({2, "Cat Brown", "", "GBR 4", "Enterprise", 1000, 42250, 2, ""});
    competitors[2].crossings = {40900, 42250};  // 21:40, 22:30
    enter({3, "Gus Green", "", "4021", "Wayfarer", 1100, 0, 1, "DNF"});
    competitors[3].crossings = {40950};  // 22:30
    EXPECT_FALSE(listing(view));
    expectScreen(R"(
 RESULTS for  DATE:  PAGE:  1                                           11:00:00|
 Laps: lapped boats behind                                                      |
 Pos Helm/                  SailNo     Class/     Elapsed    Correct  Time      |
     Crew                              PN         Time       Time     Diff.     |
=============================================================================== |
   1 Ann Smith              12345      Laser      01:01:30/3 00:55:55 -         |
                                        1100                                    |
------------------------------------------------------------------------------- |
   2 Cat Brown              GBR 4      Enterprise 00:44:10/2 01:06:15 +00:10:20 |
                                        1000                                    |
------------------------------------------------------------------------------- |
 DNF Gus Green              4021       Wayfarer   -          -        -         |
                                        1100                                    |
------------------------------------------------------------------------------- |
                                                                                |
END. Press any key...                                                           |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                            F5 = Laps and lap times                             |
)");
    // F5 at the end prompt opens the page of laps, and the run stops there. Gus is listed with his
    // one lap although he has no finish: the laps come from the crossings and not from the elapsed
    // time.
    keyboard.key(keyCodes.f5);
    EXPECT_FALSE(listing(view));
    expectScreen(R"(
 LAPS for  DATE:  PAGE:  1                                                      |
                                                                                |
 Pos SailNo     Helm                 Laps  Lap times                            |
=============================================================================== |
   1 12345      Ann Smith               3  00:20:00 00:21:00 00:20:30           |
   2 GBR 4      Cat Brown               2  00:21:40 00:22:30                    |
 DNF 4021       Gus Green               1  00:22:30                             |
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
END. Press any key...                                                           |
                                                                                |
)");
    // Any key brings the page back as it was, its prompt still waiting (the
    // clock, drawn by this run's first second, not yet on it).
    keyboard.keys({keyCodes.f5, " "});
    // A false result shows that the blank was used up in closing the laps page. Had it also
    // answered the end prompt, the listing would have returned and the run would be true.
    EXPECT_FALSE(listing(view));
    expectScreen(R"(
 RESULTS for  DATE:  PAGE:  1                                                   |
 Laps: lapped boats behind                                                      |
 Pos Helm/                  SailNo     Class/     Elapsed    Correct  Time      |
     Crew                              PN         Time       Time     Diff.     |
=============================================================================== |
   1 Ann Smith              12345      Laser      01:01:30/3 00:55:55 -         |
                                        1100                                    |
------------------------------------------------------------------------------- |
   2 Cat Brown              GBR 4      Enterprise 00:44:10/2 01:06:15 +00:10:20 |
                                        1000                                    |
------------------------------------------------------------------------------- |
 DNF Gus Green              4021       Wayfarer   -          -        -         |
                                        1100                                    |
------------------------------------------------------------------------------- |
                                                                                |
END. Press any key...                                                           |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                            F5 = Laps and lap times                             |
)");
}

// With the fleets ranked apart each fleet's list begins a page of its own,
// headed by the fleet's name and start, with its own positions, ties and
// differences; laps follow the elapsed times only in the fleet whose laps
// count.
TEST_F(ResultList, EachFleetIsListedOnPagesOfItsOwn) {
    // Fast has two boats and Slow three, so their pages end long before six entries: the prompt
    // follows the last boat of the fleet, for Fast on row 6 + 2 x 3 = 12. Fast's boats all sailed
    // 4 laps, so its elapsed times carry no laps and its heading names no lap rule.
    sailRaceDay();
    EXPECT_FALSE(listing(view));
    // clang-format off
    expectRows(1, {
        " RESULTS for Summer Sunday DATE: 4 July PAGE:  1                        11:00:00",
        " FLEET: Fast START: 11:00:00",
        " Pos Helm/                  SailNo     Class/     Elapsed    Correct  Time",
        "     Crew                              PN         Time       Time     Diff.",
        "===============================================================================",
        "   1 Ann Archer             2411       RS400      00:47:06   00:50:00 -",
        "                                        942",
        "-------------------------------------------------------------------------------",
        "   2 Bob Baker              14021      Fireball   00:55:32   00:58:20 +00:08:20",
        "                                        952",
        "-------------------------------------------------------------------------------",
        " Press any key for NEXT PAGE [F4 or ESC to EXIT] >>>",
        "",
    });
    // Each run begins again at the first page, so one key leads to Slow and the two further down
    // lead to Junior. Elapsed times count from Slow's own 11:05. Hal's 3306 / 1102 and Cat's 3300
    // / 1100 both give 3000 s, so they tie, and positions begin again at 1.
    keyboard.key(" ");
    EXPECT_FALSE(listing(view));
    EXPECT_EQ(rowText(1, 1, 48), " RESULTS for Summer Sunday DATE: 4 July PAGE:  2");
    expectRows(2, {" FLEET: Slow START: 11:05:00"});
    expectRows(6, {
        "   1 Hal Hart               10770      Wayfarer   00:55:06   00:50:00 -",
        "                                        1102",
        "-------------------------------------------------------------------------------",
        "=  2 Cat Cole               201977     Laser      00:55:00   00:50:00 -",
        "                                        1100",
        "-------------------------------------------------------------------------------",
        " DNF Dan Drew               4520       Solo       -          -        -",
        "                                        1142",
        "-------------------------------------------------------------------------------",
        " Press any key for NEXT PAGE [F4 or ESC to EXIT] >>>",
    });
    // Junior's laps differ, so its heading names the rule and Eve's time carries her 2 laps: 3 /
    // (2 x 1365) x 2730 x 1000 = 3000 s. Three entries end on row 14, and as this is the last
    // fleet the end prompt stands on row 16 in place of the page prompt.
    keyboard.keys({" ", " "});
    EXPECT_FALSE(listing(view));
    expectRows(2, {" FLEET: Junior START: 11:10:00  Laps: as written"});
    expectRows(6, {"   1 Eve East               48112      Topper     00:45:30/2 00:50:00 -"});
    expectRows(15, {"", "END. Press any key..."});
    // clang-format on
}

// Ranked together, the fleets make one list in which each boat's fleet
// stands under its elapsed time.
TEST_F(ResultList, FleetsRankedTogetherNameEachBoatsFleet) {
    sailRaceDay();
    // Together the laps are compared across the whole race and every boat is corrected to 4 laps,
    // so Fast's boats now show theirs too. Eve's 2730 s become 4 / (2 x 1365) x 2730 x 1000 = 4000
    // s, 500 s behind Bob's 3500, and she comes third, on row 12.
    raceSetUp.fleetsScoredTogether = flagTrue;
    EXPECT_FALSE(listing(view));
    // clang-format off
    expectRows(2, {
        " Laps: as written",
        " Pos Helm/                  SailNo     Class/     Elapsed/   Correct  Time",
        "     Crew                              PN         Fleet      Time     Diff.",
        "===============================================================================",
        "   1 Ann Archer             2411       RS400      00:47:06/4 00:50:00 -",
        "                                        942       Fast",
    });
    expectRows(12, {
        "   3 Eve East               48112      Topper     00:45:30/2 01:06:40 +00:08:20",
        "                                        1365      Junior",
    });
    // clang-format on
}

TEST_F(ResultList, PrintoutMatchesTheFixtureByteForByte) {
    enterSummerRace();
    // Down moves from View to Print and Enter starts the printout.
    keyboard.keys({keyCodes.down, keyCodes.enter});
    keyboard.wait(1);  // the printout goes out
    // The checks run as a step of the script, while the menu is still up; after the Escape below
    // the menu has been left and its row could no longer be checked.
    keyboard.call([this] {
        EXPECT_EQ(keyboard.printed, fixture("summer_race_printout.txt"));
        EXPECT_EQ(rowText(12, 31, 49), "Print results      ");  // back at the menu, on Print
    });
    keyboard.key(keyCodes.escape);
    EXPECT_TRUE(run(resultsMenu));
}

// Each fleet's list under its heading, as the printout's head is laid out.
TEST_F(ResultList, ARaceDaysPrintoutMatchesItsFixture) {
    sailRaceDay();
    raceFileName = "RACEDAY";
    // The race is scored without its boxes and the text is taken directly, so no keys or printer
    // are needed. A failed scoring stops the test before the fixture is compared.
    ASSERT_TRUE(scoreRace());
    EXPECT_EQ(printoutText(), fixture("raceday_sailed_printout.txt"));
}

// While the printer works the officer sees the "Printing..." box (and
// the menu, on Print, while the probe looks for the printer); an Enter
// pressed meanwhile does not print a second copy.
TEST_F(ResultList, ThePrintingBoxIsOnShowWhileThePrinterWorksAndKeysTypedMeanwhileGo) {
    enterSummerRace();
    int write = 0;
    int writesUnderTheBox = 0;
    // Called at each write to the printer, so the screen is examined at the very moment the
    // printer is at work. Write 1 is the probe, with the menu still showing; from write 2 on the
    // box must be up. The screen must have been presented each time, not just drawn, or the
    // officer would not see it.
    keyboard.whenPrinting = [&] {
        ++write;
        EXPECT_TRUE(presentedAsDrawn()) << "write " << write;
        if (screenDump().find("Printing Results...") != std::string::npos) ++writesUnderTheBox;
        if (write == 1) {
            EXPECT_EQ(rowText(12, 31, 49), "Print results      ");
        }
        // The whole screen is compared once, at the first write under the box; the later writes
        // are checked through the count.
        if (write == 2) {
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
                             ┌───────────────────┐                              |
                           ┌ Printing... ────────┐                              |
                           │                     │░░                            |
                           │ Printing Results... │░░                            |
                                                ^
                           │                     │░░                            |
                           └─────────────────────┘░░                            |
                             ░░░░░░░░░░░░░░░░░░░░░░░                            |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
         Prints the results to a printer connected to the parallel port         |
)");
        }
    };
    // The second Enter is typed ahead while the printout is under way. If it were kept, it would
    // choose Print again once the menu is back, and the printed text would hold two copies instead
    // of matching the fixture.
    keyboard.keys({keyCodes.down, keyCodes.enter, keyCodes.enter});
    keyboard.wait(1);
    keyboard.call([this] {
        EXPECT_EQ(keyboard.printed, fixture("summer_race_printout.txt"));
        EXPECT_EQ(rowText(12, 31, 49), "Print results      ");
    });
    keyboard.key(keyCodes.escape);
    EXPECT_TRUE(run(resultsMenu));
    EXPECT_EQ(writesUnderTheBox, keyboard.printerWrites - 1);  // all but the probe
}

// Scoring shows its box, then its sorting line, each as it begins.
TEST_F(ResultList, ScoringShowsWhatItIsDoingAsItGoes) {
    enterSummerRace();
    std::vector<std::string> shown;
    // Called whenever the screen is presented. It notes which step is visible, so the list records
    // the order in which the officer saw them.
    keyboard.whenPresented = [&] {
        // The sorting line comes under the box, which stays.
        for (const char* step :
             {"Sorting Results, please wait...", "Calculating Results, please wait...", "View results"}) {
            // The first text found wins, so the array runs from the later step to the earlier:
            // once the sorting line is up, both texts are on the screen and "Calculating" would
            // otherwise hide it.
            if (screenDump().find(step) == std::string::npos) continue;
            // A step can be presented several times, so it is noted only when it differs from the
            // last one. A return to an earlier step would still be added and fail the comparison.
            if (shown.empty() || shown.back() != step) shown.emplace_back(step);
            break;
        }
    };
    EXPECT_FALSE(run(resultsMenu));
    EXPECT_EQ(shown, (std::vector<std::string>{"Calculating Results, please wait...", "Sorting Results, please wait...",
                                               "View results"}));
}

TEST_F(ResultList, PrinterFailingAtTheProbeStopsThePrintout) {
    const struct {
        int failure;
        const char* firstLine;
    } cases[] = {{24, "Printer is not ready.   "}, {27, "Printer is out of paper.   "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        resetRaceData();
        enterSummerRace();
        // A new backend sets the count of writes and the printed text back to nothing, so the
        // totals below belong to this case alone. It is not replaced between the two runs, which
        // is why they add up to 2.
        keyboard = VirtualBackend{};
        keyboard.failPrinter(c.failure);
        // No key is scripted, so this run stops at the message and leaves it on the screen. The
        // second run meets the same failure and gets a key, after which the procedure returns
        // without printing.
        EXPECT_FALSE(listing(printResults));
        EXPECT_NE(screenDump().find(" Printer "), std::string::npos) << screenDump();
        EXPECT_NE(screenDump().find(c.firstLine), std::string::npos);

        keyboard.wait(1);  // the key comes once the failure is told
        keyboard.key(" ");
        EXPECT_TRUE(listing(printResults));
        EXPECT_EQ(screenDump().find("Printing Results..."), std::string::npos);
        EXPECT_EQ(keyboard.printerWrites, 2);  // one probe in each of the two runs
        EXPECT_EQ(keyboard.printed, "");
        // Once the failure has been told the error must be cleared again, so that it is not taken
        // for an error of whatever the officer does next.
        EXPECT_EQ(errorFlag, flagFalse);
        EXPECT_EQ(errorNumber, 0);
    }
}

TEST_F(ResultList, PrinterFailingLaterReportsEachWriteAndGoesOn) {
    enterSummerRace();
    // A printout without failures comes first, to learn how many writes it takes, the probe
    // included, and its full text. The failing run is measured against both, so the test holds if
    // the layout gains or loses lines.
    EXPECT_TRUE(listing(printResults));
    const int writes = keyboard.printerWrites;
    const std::string whole = keyboard.printed;
    // The failure is to begin at the last write but one. With more than 3 writes that is at least
    // the third, safely after the probe, whose failure would stop the printout instead.
    ASSERT_GT(writes, 3);

    keyboard = VirtualBackend{};
    keyboard.failPrinter(24, writes - 1);  // the last rule and the form feed
    for (int failure = 1; failure <= 2; ++failure) {
        keyboard.wait(1);  // each key comes once its failure is told
        keyboard.key(" ");
    }
    EXPECT_TRUE(listing(printResults));
    // The same number of writes as before shows that the printout went on after the first failure
    // and still tried the last write. Each of the two failures gave its own sound and took its own
    // key.
    EXPECT_EQ(keyboard.printerWrites, writes);
    EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{400, 2}, {400, 2}}));
    // A rule follows each entry, so the search runs from the end to find the last one. All before
    // it reached the paper; the rule itself and what comes after it are lost, as failed writes are
    // not repeated.
    EXPECT_EQ(keyboard.printed, whole.substr(0, whole.rfind(std::string(79, '-'))));
    EXPECT_NE(screenDump().find("Printer is not ready."), std::string::npos);
    EXPECT_EQ(errorFlag, flagFalse);
    EXPECT_EQ(errorNumber, 0);
}

}  // namespace
}  // namespace halvex
