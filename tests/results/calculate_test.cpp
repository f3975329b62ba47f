// Scoring: elapsed and corrected times, the lap correction, the ranking,
// the fleets of a race day and the race that has nothing to rank.
#include "results/calculate.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/race_data.h"
#include "results/race_day_sailed.h"
#include "support/screen_test.h"

namespace halvex {
namespace {

// The tests write boats straight into the global competitors array, run the scoring and read the
// results back from the same globals: elapsed and corrected times, order, lastScored and
// lapCorrection. A Boat is one row of input, an Outcome the times expected of it afterwards.
// Because the race data is shared, each table case starts with resetRaceData, then sets the start
// time, enters its boats and scores. The Scoring tests call scoreRace directly, while the
// Calculation test goes through calculateResults and its message box, which waits for a key.
struct Boat {
    int number;
    int handicap;
    int finish;  // time of day; 0 = none
    // The defaults let a row stop after the finish time: {1, 1100, 42750} is a boat without laps,
    // code or earlier corrected time.
    int laps = 0;
    const char* code = "";
    int correctedBefore = 0;  // left by an earlier calculation or a race file
};

// The number is looked up in competitors, so a row may also name a boat the case never entered, as
// {1, 0, 0} does to show that competitor 1 was left alone.
struct Outcome {
    int number;
    int elapsed;
    int corrected;
};

// Fills only the fields the scoring takes as input. The elapsed time keeps whatever the last reset
// or scoring left, so a case that reuses a number has to reset the race data first.
void enter(const Boat& b) {
    Competitor& c = competitors[b.number];
    c.handicap = static_cast<std::int16_t>(b.handicap);
    c.finishTime = b.finish;
    c.laps = static_cast<std::int16_t>(b.laps);
    c.resultCode = b.code;
    c.correctedTime = b.correctedBefore;
}

// The competitors as the listings show them: the display order without
// the entries that have neither an elapsed time nor a result code.
std::vector<int> ranked() {
    std::vector<int> numbers;
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[order[k]];
        // A DNS boat with elapsed time 0 is kept for its code, while an elapsed time of -600
        // without a code drops out. A code of blanks counts as no code.
        if (c.elapsedTime > 0 || !c.resultCode.blank()) numbers.push_back(order[k]);
    }
    return numbers;
}

// Slot 0 of order is unused, so the check covers slots 1 to maxCompetitors. It sorts a copy,
// leaving order as the scoring made it. A number that is lost or doubled shows up as a gap: 1, 2,
// 2, 4 fails at k = 3, where 2 stands instead of 3.
bool orderIsAPermutation() {
    std::vector<int> numbers(order.begin() + 1, order.end());
    std::sort(numbers.begin(), numbers.end());
    for (int k = 1; k <= maxCompetitors; ++k) {
        if (numbers[k - 1] != k) return false;
    }
    return true;
}

// The scoring itself needs no screen: no backend is set while it runs.
class Scoring : public testing::Test {
protected:
    void SetUp() override { resetRaceData(); }
};

TEST_F(Scoring, EdgeCasesOfTheCalculation) {
    const int eleven = 39600;
    // clang-format off
    const struct {
        const char* name;
        float start;
        std::vector<Boat> boats;
        Flag lapCorrection;
        int lastScored;
        std::vector<int> ranked;
        std::vector<Outcome> outcomes;
    } cases[] = {
        {"3150 s on handicap 1100: 3150 / 1100 in single precision, times 1000",
         39600, {{1, 1100, 42750}}, flagFalse, 1, {1}, {{1, 3150, 2864}}},
        {"start time 0: the finish time is the elapsed time",
         0, {{1, 1000, 3600}}, flagFalse, 1, {1}, {{1, 3600, 3600}}},
        {"the quotient is rounded to single precision before the times 1000",
         0, {{1, 640, 648}}, flagFalse, 1, {1}, {{1, 648, 1013}}},
        {"an exact half goes to the even second",
         0, {{1, 1024, 2880}, {2, 1024, 3008}}, flagFalse, 2, {1, 2}, {{1, 2880, 2812}, {2, 3008, 2938}}},
        {"laps 2, 3 and 0: scaled to 3 laps, 0 laps counting as 1",
         39600, {{1, 1000, eleven + 3000, 2}, {2, 1000, eleven + 3300, 3}, {3, 1000, eleven + 1200, 0}},
         flagTrue, 3, {2, 3, 1}, {{1, 3000, 4500}, {2, 3300, 3300}, {3, 1200, 3600}}},
        {"competitor 1 with 0 laps makes laps 2 differ; its time is doubled",
         39600, {{1, 1000, eleven + 1500, 0}, {2, 1000, eleven + 2800, 2}}, flagTrue, 2, {2, 1},
         {{1, 1500, 3000}, {2, 2800, 2800}}},
        {"the lap-corrected time is rounded to single precision, then to even",
         0, {{1, 600, 677, 2}, {2, 1000, 900, 3}}, flagTrue, 2, {2, 1}, {{1, 677, 1692}, {2, 900, 900}}},
        {"equal laps play no part",
         39600, {{1, 1000, eleven + 3000, 2}, {2, 1000, eleven + 3300, 2}}, flagFalse, 2, {1, 2},
         {{1, 3000, 3000}, {2, 3300, 3300}}},
        {"a code of blanks is no code; a code with blanks around it is one",
         39600, {{1, 1000, eleven + 3000, 0, "   "}, {2, 1000, eleven + 2000, 0, " R "}}, flagFalse, 2,
         {1, 2}, {{1, 3000, 3000}, {2, 2000, 100000}}},
        {"DNF with a finish time and a handicap sorts after the finishers",
         39600, {{1, 1000, eleven + 3000, 0, "DNF"}, {2, 1000, eleven + 3500}}, flagFalse, 2, {2, 1},
         {{1, 3000, 100000}, {2, 3500, 3500}}},
        {"equal corrected times 1, 2, 3 end as 3, 2, 1",
         39600, {{1, 1000, eleven + 3000}, {2, 1000, eleven + 3000}, {3, 1000, eleven + 3000}}, flagFalse,
         3, {3, 2, 1}, {{1, 3000, 3000}, {2, 3000, 3000}, {3, 3000, 3000}}},
        {"corrected times 100, 100, 50 end as 3, 2, 1",
         0, {{1, 1000, 100}, {2, 1000, 100}, {3, 1000, 50}}, flagFalse, 3, {3, 2, 1},
         {{1, 100, 100}, {2, 100, 100}, {3, 50, 50}}},
        {"only competitor 7 scored: the others keep their corrected times and are not listed",
         39600, {{7, 1000, eleven + 3000}, {3, 1000, 0, 0, "", 500}}, flagFalse, 7, {7},
         {{7, 3000, 3000}, {3, 0, 500}, {1, 0, 0}}},
        {"a finisher without a handicap is ranked after the scored boats, its old time gone",
         39600, {{1, 0, eleven + 2000, 0, "", 1500}, {2, 1000, eleven + 3000}, {3, 1000, eleven + 2500, 0, "DNF"}},
         flagFalse, 3, {2, 3, 1}, {{1, 2000, unscoredTime}, {2, 3000, 3000}, {3, 2500, 100000}}},
        {"a finish before the start is not listed and loses its old time",
         39600, {{1, 1000, eleven - 600, 0, "", 100}, {2, 1000, eleven + 3000}}, flagFalse, 2, {2},
         {{1, -600, unscoredTime}, {2, 3000, 3000}}},
        {"numbers from a hand-edited race file stay positive and ahead of an unscored boat",
         0, {{1, 1, 2000000000}, {2, 0, 3000}}, flagFalse, 1, {1, 2}, {{1, unscoredTime - 1, unscoredTime - 1}, {2, 3000, unscoredTime}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRaceData();
        startTime = c.start;
        for (const Boat& b : c.boats) enter(b);
        EXPECT_EQ(scoreRace(), flagTrue);
        EXPECT_EQ(lapCorrection, c.lapCorrection);
        EXPECT_EQ(lastScored, c.lastScored);
        EXPECT_EQ(ranked(), c.ranked);
        EXPECT_TRUE(orderIsAPermutation());
        for (const Outcome& o : c.outcomes) {
            SCOPED_TRACE(o.number);
            EXPECT_EQ(competitors[o.number].elapsedTime, o.elapsed);
            EXPECT_EQ(competitors[o.number].correctedTime, o.corrected);
        }
    }
}

// Laps as boats sail them, from a start at 0 so that each elapsed time is
// the finish. A corrected time is m / (n x PN) x e x 1000, m the most laps
// a scored boat sailed and n the boat's own, else its course's, else 1.
// The three boats of the rules' cases: 1 on PN 1000 sailed 3 laps in 3000
// (3 / 3000 x 3000 = 3000), 2 on PN 1000 sailed 2 in 1900 (3 / 2000 x
// 1900 = 2850), 3 on PN 1100 sailed 3 in 3245 (3 / 3300 x 3245 = 2950).
TEST_F(Scoring, LapsAndTheLapRules) {
    const std::vector<Boat> threeBoats = {{1, 1000, 3000, 3}, {2, 1000, 1900, 2}, {3, 1100, 3245, 3}};
    const std::vector<Outcome> threeTimes = {{1, 3000, 3000}, {2, 1900, 2850}, {3, 3245, 2950}};
    // clang-format off
    const struct {
        const char* name;
        int courseLaps;
        LapRule rule;
        std::vector<Boat> boats;
        Flag lapCorrection;
        std::vector<int> ranked;
        std::vector<Outcome> outcomes;
        int scoredAsOneLap;
    } cases[] = {
        {"as written: by corrected time alone, 2850, 2950, 3000",
         0, LapRule::asWritten, threeBoats, flagTrue, {2, 3, 1}, threeTimes, 0},
        {"same rating: of the two on PN 1000 the one with 3 laps ahead, in the places they hold (1st and 3rd)",
         0, LapRule::sameRating, threeBoats, flagTrue, {1, 3, 2}, threeTimes, 0},
        {"lapped behind: 3 leads the boats on 3 laps; 2, on 2 laps, behind them all",
         0, LapRule::lappedBehind, threeBoats, flagTrue, {3, 1, 2}, threeTimes, 0},
        {"course laps 3: the blanks sailed them; 1 on its own 2 laps is 3 / 2000 x 1900",
         3, LapRule::asWritten, {{1, 1000, 1900, 2}, {2, 1000, 3000}, {3, 1100, 3245}}, flagTrue, {1, 3, 2},
         {{1, 1900, 2850}, {2, 3000, 3000}, {3, 3245, 2950}}, 0},
        {"course laps and no boat's own: the laps are equal and play no part, 3245 / 1.1",
         3, LapRule::asWritten, {{1, 1000, 3000}, {2, 1100, 3245}}, flagFalse, {2, 1},
         {{1, 3000, 3000}, {2, 3245, 2950}}, 0},
        {"competitor 1 on 3 laps, the rest blank: corrected, each blank 1 lap (3 / 1000 x 1200, 3 / 1100 x 990)",
         0, LapRule::asWritten, {{1, 1000, 3000, 3}, {2, 1000, 1200}, {3, 1100, 990}}, flagTrue, {3, 1, 2},
         {{1, 3000, 3000}, {2, 1200, 3600}, {3, 990, 2700}}, 2},
        {"the same race with a blank first scores the same",
         0, LapRule::asWritten, {{1, 1000, 1200}, {2, 1000, 3000, 3}, {3, 1100, 990}}, flagTrue, {3, 2, 1},
         {{1, 1200, 3600}, {2, 3000, 3000}, {3, 990, 2700}}, 2},
        {"a blank among boats of 1 lap: the laps do not differ and nobody is asked",
         0, LapRule::asWritten, {{1, 1000, 3000, 1}, {2, 1000, 1200}}, flagFalse, {2, 1},
         {{1, 3000, 3000}, {2, 1200, 1200}}, 0},
        {"a DNF's laps and those of a boat still out neither make the laps differ nor set the most",
         0, LapRule::asWritten, {{1, 1000, 2000, 2}, {2, 1000, 3300, 2}, {3, 1000, 2500, 3, "DNF"}, {4, 1000, 0, 5}},
         flagFalse, {1, 2, 3}, {{1, 2000, 2000}, {2, 3300, 3300}, {3, 2500, resultCodeTime}}, 0},
        {"the most laps are those of a scored boat: 3 / 2000 x 2000 and 3 / 3000 x 3300, not 5",
         0, LapRule::asWritten, {{1, 1000, 2000, 2}, {2, 1000, 3300, 3}, {4, 1000, 0, 5}}, flagTrue, {1, 2},
         {{1, 2000, 3000}, {2, 3300, 3300}}, 0},
        {"lapped behind: the lapped boats by corrected time (1 lap 2700, 2 laps 2850), a DNF last",
         0, LapRule::lappedBehind, {{1, 1000, 1000, 1, "DNF"}, {2, 1000, 1900, 2}, {3, 1000, 900, 1}, {4, 1100, 3245, 3}},
         flagTrue, {4, 3, 2, 1}, {{2, 1900, 2850}, {3, 900, 2700}, {4, 3245, 2950}}, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRaceData();
        startTime = 0;
        fleets[1].courseLaps = static_cast<std::int16_t>(c.courseLaps);
        fleets[1].lapRule = c.rule;
        for (const Boat& b : c.boats) enter(b);
        EXPECT_EQ(finishersScoredAsOneLap(), c.scoredAsOneLap);
        EXPECT_EQ(scoreRace(), flagTrue);
        EXPECT_EQ(lapCorrection, c.lapCorrection);
        EXPECT_EQ(ranked(), c.ranked);
        EXPECT_TRUE(orderIsAPermutation());
        for (const Outcome& o : c.outcomes) {
            SCOPED_TRACE(o.number);
            EXPECT_EQ(competitors[o.number].elapsedTime, o.elapsed);
            EXPECT_EQ(competitors[o.number].correctedTime, o.corrected);
        }
    }
}

// Each fleet ranks its own boats by its own rule; ranked together, each
// fleet's boats change places only among the places they hold.
TEST_F(Scoring, EachFleetHasItsOwnLapRule) {
    sailRaceDay();
    // Junior, apart: Eve 2 laps 3000, Gus 3 laps 3100, Fay 3 laps 3200.
    fleets[3].lapRule = LapRule::lappedBehind;
    ASSERT_EQ(scoreRace(), flagTrue);
    EXPECT_EQ(ranked(), (std::vector<int>{1, 2, 8, 3, 4, 7, 6, 5}));
    // Together, corrected to 4 laps: Fast 1, 2 first (3000, 3500); then
    // Eve 4000 (2 laps), Gus 4133, Fay 4267 (3 laps). Junior's places, 3rd
    // to 5th, go to Gus and Fay and then Eve; Slow keeps its places.
    raceSetUp.fleetsScoredTogether = flagTrue;
    ASSERT_EQ(scoreRace(), flagTrue);
    EXPECT_EQ(ranked(), (std::vector<int>{1, 2, 7, 6, 5, 3, 8, 4}));
}

// A finisher without laps among boats with them is counted once for the
// race, over all of its fleets, and the note says how many.
TEST_F(Scoring, TheNoteCountsTheFinishersWithoutLaps) {
    EXPECT_EQ(finishersWithoutLapsNote(1), "1 finisher has no laps: they are scored as 1 lap.");
    EXPECT_EQ(finishersWithoutLapsNote(3), "3 finishers have no laps: they are scored as 1 lap.");
    sailRaceDay();
    EXPECT_EQ(finishersScoredAsOneLap(), 0);
    // Fast's boats on 4 laps and a Slow boat's laps gone: Slow's laps now
    // differ, Hal on 2 and Cat on none.
    competitors[8].laps = 0;
    EXPECT_EQ(finishersScoredAsOneLap(), 1);
    // Junior's boats blank too: Eve and Gus, Fay on 3; and Junior given
    // course laps, whose blanks sailed them.
    competitors[5].laps = 0;
    competitors[7].laps = 0;
    EXPECT_EQ(finishersScoredAsOneLap(), 3);
    fleets[3].courseLaps = 3;
    EXPECT_EQ(finishersScoredAsOneLap(), 1);
}

// The boats are entered as 3, then 1, to show that entry order plays no part. Boat 3 comes first
// on 500 against 900, and boat 2, never entered, lies below lastScored but is not listed.
TEST_F(Scoring, OrderAboveTheLastScoredStaysInNumberOrder) {
    startTime = 0;
    enter({3, 1000, 500});
    enter({1, 1000, 900});
    EXPECT_EQ(scoreRace(), flagTrue);
    EXPECT_EQ(lastScored, 3);
    EXPECT_EQ(ranked(), (std::vector<int>{3, 1}));
    // The assertion stops at the first slot that is wrong, as one shift would otherwise report all
    // the slots behind it.
    for (int k = 4; k <= maxCompetitors; ++k) ASSERT_EQ(order[k], k);
}

// Boats equal on corrected time stay in the order the sort has always left
// them in, which is not the order of their numbers: the listings, the
// exports and the series all show it. Each race's boats are numbered from 1
// with these finishing times from a start at 0, handicap 1000 (so each
// corrected time is its finish); a 0 is a retirement.
TEST_F(Scoring, TiesKeepTheOrderTheSortGivesThem) {
    // In the first race boats 4 and 8 finish at 1, boats 6 and 2 at 3, and boats 1, 7, 3 and 5 at
    // 5. A stable sort would give 4, 8, 2, 6, 1, 3, 5, 7 instead, so exchanging the sorting
    // algorithm breaks these expectations even though the times are still in order.
    const struct {
        std::vector<int> finishes;
        std::vector<int> ranked;
    } cases[] = {
        {{5, 3, 5, 1, 5, 3, 5, 1}, {4, 8, 6, 2, 1, 7, 3, 5}},
        {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}},
        {{2, 1, 2, 1, 2, 1, 0, 2, 1, 2, 1, 2}, {6, 9, 11, 4, 2, 10, 12, 1, 3, 5, 8, 7}},
        {{4, 0, 1, 3, 0, 2, 4, 1, 3, 2, 0, 4, 1, 3, 2, 4, 1, 0, 3, 2, 4, 1, 3, 2, 0},
         {13, 8, 22, 17, 3, 10, 15, 24, 20, 6, 14, 23, 19, 9, 4, 1, 21, 7, 12, 16, 25, 5, 11, 2, 18}},
    };
    for (const auto& c : cases) {
        resetRaceData();
        startTime = 0;
        for (std::size_t k = 0; k < c.finishes.size(); ++k) {
            const int number = static_cast<int>(k) + 1;
            // A retired boat has no elapsed time, so it is her code alone that keeps her in
            // ranked(). Retirements tie with each other as well, as boats 25, 5, 11, 2 and 18 do
            // in the last race.
            enter(c.finishes[k] == 0 ? Boat{number, 1000, 0, 0, "RET"} : Boat{number, 1000, c.finishes[k]});
        }
        ASSERT_EQ(scoreRace(), flagTrue);
        EXPECT_EQ(ranked(), c.ranked);
        EXPECT_TRUE(orderIsAPermutation());
    }
}

// The race day's boats, each timed from its own fleet's start. Apart, each
// fleet is a race of its own: Fast's boats sailed 4 laps and Slow's 2 (0
// for the retirement), so neither corrects for laps, though Slow's differ
// from competitor 1's; Junior's sailed 2, 3 and 3, corrected to its own
// most, 3. Together, the laps differ across the boats and every boat is
// corrected to the most of all, 4.
TEST_F(Scoring, ARaceDayRanksEachFleetFromItsOwnStart) {
    const int dnf = resultCodeTime;
    // clang-format off
    const struct {
        const char* name;
        Flag together;
        float juniorStart;
        std::vector<int> ranked;
        Flag lapCorrection;
        std::array<Flag, 4> fleetLapCorrection;
        std::array<int, 4> fleetLastScored;
        std::vector<Outcome> outcomes;
    } cases[] = {
        {"apart: Fast, then Slow (Hal and Cat tie, the sort puts Hal first), then Junior",
         flagFalse, 40200, {1, 2, 8, 3, 4, 5, 7, 6}, flagTrue, {flagFalse, flagFalse, flagFalse, flagTrue}, {0, 2, 8, 7},
         {{1, 2826, 3000},                                   // 2826 / 942
          {2, 3332, 3500},                                   // 3332 / 952
          {3, 3300, 3000}, {4, 0, dnf}, {8, 3306, 3000},     // from 11:05: 3300 / 1100, 3306 / 1102
          {5, 2730, 3000},                                   // from 11:10: 3 / (2 x 1365) x 2730
          {6, 5232, 3200},                                   // 3 / (3 x 1635) x 5232
          {7, 3410, 3100}}},                                 // the Laser put in Junior: 3 / (3 x 1100) x 3410
        {"together: one list, each boat from its own start, corrected to 4 laps",
         flagTrue, 40200, {1, 2, 5, 7, 6, 3, 8, 4}, flagTrue, {}, {},
         {{1, 2826, 3000}, {2, 3332, 3500},                  // 4 / (4 x 942) x 2826, 4 / (4 x 952) x 3332
          {3, 3300, 6000}, {8, 3306, 6000}, {4, 0, dnf},     // 4 / (2 x 1100) x 3300, 4 / (2 x 1102) x 3306
          {5, 2730, 4000},                                   // 4 / (2 x 1365) x 2730
          {6, 5232, 4267},                                   // 4 / (3 x 1635) x 5232 = 4266.7
          {7, 3410, 4133}}},                                 // 4 / (3 x 1100) x 3410 = 4133.3
        {"a fleet without a start times its boats from midnight",
         flagFalse, 0, {1, 2, 8, 3, 4, 6, 7, 5}, flagTrue, {flagFalse, flagFalse, flagFalse, flagTrue}, {0, 2, 8, 7},
         {{5, 42930, 47176},                                 // 3 / (2 x 1365) x 42930 = 47175.8
          {6, 45432, 27787},                                 // 3 / (3 x 1635) x 45432 = 27787.2
          {7, 43610, 39645},                                 // 3 / (3 x 1100) x 43610 = 39645.5
          {1, 2826, 3000}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRaceData();
        sailRaceDay();
        raceSetUp.fleetsScoredTogether = c.together;
        fleets[3].startTime = c.juniorStart;
        EXPECT_EQ(scoreRace(), flagTrue);
        EXPECT_EQ(ranked(), c.ranked);
        EXPECT_TRUE(orderIsAPermutation());
        EXPECT_EQ(lapCorrection, c.lapCorrection);
        EXPECT_EQ(lastScored, 8);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(fleetLapCorrection[k], c.fleetLapCorrection[k]) << "fleet " << k;
            EXPECT_EQ(fleetLastScored[k], c.fleetLastScored[k]) << "fleet " << k;
        }
        for (const Outcome& o : c.outcomes) {
            SCOPED_TRACE(o.number);
            EXPECT_EQ(competitors[o.number].elapsedTime, o.elapsed);
            EXPECT_EQ(competitors[o.number].correctedTime, o.corrected);
        }
    }
}

// The screen's procedure around the scoring, with its boxes.
class Calculation : public ScreenTest {};

TEST_F(Calculation, NothingToRankShowsWhyAndWaitsForAKey) {
    const struct {
        const char* name;
        Boat boat;
    } cases[] = {
        {"no finish times", {1, 1000, 0}},
        {"a finisher without a handicap alone", {1, 0, 43000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRaceData();
        enter(c.boat);
        // Swapped beforehand so that the checks at the end can tell an order put back to number
        // order from one that was never touched.
        order[1] = 2;
        order[2] = 1;
        // No key is queued, so the run ends with the procedure still waiting at its box, and the
        // box can be read from the screen.
        EXPECT_FALSE(run([] { calculateResults(); }));
        EXPECT_NE(screenDump().find(" Results "), std::string::npos) << screenDump();
        EXPECT_NE(screenDump().find("There is not enough information to calculate"), std::string::npos);
        EXPECT_NE(screenDump().find("Press any key..."), std::string::npos);

        keyboard.key(" ");
        // Starts as the opposite of what is expected, so the check fails if the result is never
        // assigned.
        Flag listed = flagTrue;
        EXPECT_TRUE(run([&] { listed = calculateResults(); }));
        EXPECT_EQ(listed, flagFalse);
        // Holds for the boat that finished without a handicap too: she has an elapsed time but
        // does not count as scored.
        EXPECT_EQ(lastScored, 0);
        EXPECT_EQ(order[1], 1);
        EXPECT_EQ(order[2], 2);
    }
}

}  // namespace
}  // namespace halvex
