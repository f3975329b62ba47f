// The series rules on plain records: race scores, discards, the tie-breaks
// and which entries are one boat; the club's discard rule as typed.
#include "series/series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace halvex {
namespace {

// One entry of a race: a sail number ("" for none, then the helm names
// the boat), and a corrected time or a result code.
struct Entry {
    std::string sailNo;
    // The type of the literal decides: 3000 is a corrected time in seconds, "DNF" a code, and ""
    // an entry with neither finish nor code.
    std::variant<int, const char*> result;
    std::string boatClass = "Laser";
    // Left empty, race() makes the helm from the sail number, as "Helm 42" for 42.
    std::string helm = "";
};

// The race as its results would rank it: the finishers by corrected time,
// then the rest, each group in the order written.
RaceOutcome race(const std::vector<Entry>& entries) {
    RaceOutcome outcome{"Race", "", {}};
    for (const Entry& e : entries) {
        RaceBoat boat{e.sailNo, e.helm.empty() ? "Helm " + e.sailNo : e.helm, "", e.boatClass, "", false, 0};
        // get_if gives null when the entry holds a code; the boat then stays unfinished with a
        // corrected time of 0, which the sort below does not look at.
        if (const int* corrected = std::get_if<int>(&e.result)) {
            boat.finished = true;
            boat.correctedTime = *corrected;
        } else {
            boat.resultCode = std::get<const char*>(e.result);
        }
        outcome.boats.push_back(boat);
    }
    // The sort must be stable: boats with equal times, and those that did not finish, compare as
    // equal and so keep the order written. Tests that expect a boat at a given index rely on this.
    std::stable_sort(outcome.boats.begin(), outcome.boats.end(), [](const RaceBoat& a, const RaceBoat& b) {
        return a.finished && (!b.finished || a.correctedTime < b.correctedTime);
    });
    return outcome;
}

// Each standing as one line: place, sail number (or helm), the race
// scores as the standings show them, and the nett.
std::vector<std::string> lines(const std::vector<Standing>& standings) {
    std::vector<std::string> out;
    for (const Standing& s : standings) {
        std::string line =
            (s.sharedPlace ? "=" : "") + std::to_string(s.place) + " " + (s.sailNo.empty() ? s.helm : s.sailNo) + ":";
        for (const RaceScore& score : s.scores) {
            // The cell is built as points, then code, then brackets if excluded, so an excluded
            // DNF worth 40 tenths reads "(4 DNF)".
            std::string cell = pointsText(score.points) + (score.code.empty() ? "" : " " + score.code);
            line += " " + (score.excluded ? "(" + cell + ")" : cell);
        }
        out.push_back(line + " = " + pointsText(s.nett));
    }
    return out;
}

// Boats are ranked by nett, then by their counted scores from the best up, then by the last race
// and back from there, where an excluded score counts too. Boats still level share the place. In
// the DNC case boats 3 and 2 both have a 2 and a 4, so neither nett nor counted scores part them;
// boat 3 has her 2 in the last race and goes ahead.
TEST(SeriesRules, ScoresDiscardsAndTieBreaks) {
    const struct {
        const char* reason;
        // The order of the races matters: the tie-break works back from the last one, and of equal
        // worst scores the earlier is excluded.
        std::vector<RaceOutcome> races;
        // Each step is a number of races and the discards allowed from there on. With {4, 1}, {6,
        // 2}, {9, 3} six races allow two, so boat 3's scores 3 2 3 3 2 3 lose the first two 3s and
        // 16 becomes 10. A rule without steps excludes nothing.
        DiscardRule rule;
        // The lines are in the order of the standings, so a wrong ranking fails even when every
        // score is right.
        std::vector<std::string> standings;
    } cases[] = {
        {"one race: places by corrected time, no discard from a single race",
         {race({{"1", 3000}, {"2", 3100}, {"3", 3200}})},
         defaultDiscards,
         {"1 1: 1 = 1", "2 2: 2 = 2", "3 3: 3 = 3"}},
        {"two boats tied on corrected time share places 2 and 3 at 2.5; the next is 4th",
         {race({{"1", 3000}, {"2", 3100}, {"3", 3100}, {"4", 3200}})},
         defaultDiscards,
         {"1 1: 1 = 1", "=2 2: 2.5 = 2.5", "=2 3: 2.5 = 2.5", "4 4: 4 = 4"}},
        {"three tied for first share places 1 to 3 at 2 each; all three still tie and share the place",
         {race({{"1", 3000}, {"2", 3000}, {"3", 3000}, {"4", 3100}})},
         defaultDiscards,
         {"=1 1: 2 = 2", "=1 2: 2 = 2", "=1 3: 2 = 2", "4 4: 4 = 4"}},
        {"missing from a race: DNC, the boats of the series plus one (three boats: 4)",
         {race({{"1", 3000}, {"2", 3100}}), race({{"1", 3000}, {"3", 3100}})},
         DiscardRule{},
         {"1 1: 1 1 = 2", "2 3: 4 DNC 2 = 6", "3 2: 2 4 DNC = 6"}},
        {"a result code scores as DNC does, and gives no place to the boats behind",
         {race({{"1", "DNF"}, {"2", 3100}, {"3", 3200}})},
         defaultDiscards,
         {"1 2: 1 = 1", "2 3: 2 = 2", "3 1: 4 DNF = 4"}},
        {"an entry with neither a finish nor a code is scored as not there",
         {race({{"1", 3000}, {"2", ""}})},
         defaultDiscards,
         {"1 1: 1 = 1", "2 2: 3 DNC = 3"}},
        {"race duty: the average of its other races, 1.25 rounded up to 1.3",
         {race({{"1", 3000}, {"2", 3100}}), race({{"1", "OOD"}, {"2", 3000}}), race({{"1", 3000}, {"2", 3100}}),
          race({{"1", 3100}, {"2", 3000}}), race({{"1", 3000}, {"2", 3100}})},
         DiscardRule{},
         {"1 1: 1 1.3 OOD 1 2 1 = 6.3", "2 2: 2 1 2 1 2 = 8"}},
        {"race duty averages its DNC as well; two duty races are both left out of the average",
         {race({{"1", 3000}, {"2", 3100}}), race({{"1", "DUT"}, {"2", 3000}}), race({{"2", 3000}}),
          race({{"1", "dut"}, {"2", 3000}})},
         DiscardRule{},
         {"1 2: 2 1 1 1 = 5", "2 1: 1 2 DUT 3 DNC 2 dut = 8"}},
        {"on duty in every race: nothing to average, scored as a boat that came to none",
         {race({{"1", "DUT"}, {"2", 3000}})},
         DiscardRule{},
         {"1 2: 1 = 1", "2 1: 3 DUT = 3"}},
        {"the worst score is excluded by default; of two equal worst, the earlier race's",
         {race({{"1", 3000}, {"2", 3100}, {"3", 3200}}), race({{"2", 3000}, {"3", 3100}, {"1", 3200}}),
          race({{"1", 3000}, {"2", 3100}, {"3", 3200}}), race({{"3", 3000}, {"2", 3100}, {"1", 3200}})},
         defaultDiscards,
         {"1 1: 1 (3) 1 3 = 5", "2 2: (2) 1 2 2 = 5", "3 3: (3) 2 3 1 = 6"}},
        {"all three on 4: scores 1, 3 beat 2, 2 although 2 is better in the last race; of the two with 1, 3 "
         "the better in the last race",
         {race({{"1", 3000}, {"2", 3100}, {"3", 3200}}), race({{"3", 3000}, {"2", 3100}, {"1", 3200}})},
         DiscardRule{},
         {"1 3: 3 1 = 4", "2 1: 1 3 = 4", "3 2: 2 2 = 4"}},
        {"counted scores equal once the excluded ones (3 and 4) are left out: the last race decides",
         {race({{"3", 3000}, {"4", 3100}, {"1", 3200}, {"2", 3300}}),
          race({{"1", 3000}, {"3", 3100}, {"2", 3200}, {"4", 3300}}),
          race({{"2", 3000}, {"3", 3100}, {"1", 3200}, {"4", 3300}})},
         defaultDiscards,
         {"1 3: 1 (2) 2 = 3", "2 2: (4) 3 1 = 4", "3 1: (3) 1 3 = 4", "4 4: 2 (4) 4 = 6"}},
        {"equal counted scores: the better score in the last race wins, an excluded one counting",
         {race({{"1", 3000}, {"2", 3100}, {"3", 3200}}), race({{"2", 3000}, {"1", 3100}, {"3", 3200}}),
          race({{"3", 3000}, {"2", 3100}, {"1", 3200}})},
         defaultDiscards,
         {"1 2: (2) 1 2 = 3", "2 1: 1 2 (3) = 3", "3 3: (3) 3 1 = 4"}},
        {"equal in the last race too: the race before decides",
         {race({{"1", 3000}, {"2", 3100}}), race({{"2", 3000}, {"1", 3100}}), race({{"1", 3000}, {"2", 3000}})},
         DiscardRule{},
         {"1 2: 2 1 1.5 = 4.5", "2 1: 1 2 1.5 = 4.5"}},
        {"two discards from six races: the two worst go, the earlier of the equal ones first",
         {race({{"1", 3000}, {"2", 3100}, {"3", 3200}}), race({{"1", "DNF"}, {"2", 3100}, {"3", 3200}}),
          race({{"1", 3000}, {"2", 3100}, {"3", 3200}}), race({{"1", 3000}, {"2", 3100}, {"3", 3200}}),
          race({{"2", 3000}, {"3", 3100}}), race({{"1", 3000}, {"2", 3100}, {"3", 3200}})},
         DiscardRule{{4, 1}, {6, 2}, {9, 3}},
         {"1 1: 1 (4 DNF) 1 1 (4 DNC) 1 = 4", "2 2: (2) 1 (2) 2 1 2 = 6", "3 3: (3) 2 (3) 3 2 3 = 10"}},
        {"a score that may not be excluded (DNE) stays, and the next worst goes",
         {race({{"1", "DNE"}, {"2", 3000}}), race({{"1", 3100}, {"2", 3000}}), race({{"1", 3000}, {"2", 3100}})},
         defaultDiscards,
         {"1 2: 1 1 (2) = 2", "2 1: 3 DNE (2) 1 = 4"}},
        {"too few races for the club's first step: nothing is excluded",
         {race({{"1", 3000}, {"2", 3100}}), race({{"1", 3000}, {"2", 3100}}), race({{"2", 3000}, {"1", 3100}})},
         DiscardRule{{4, 1}},
         {"1 1: 1 1 2 = 4", "2 2: 2 2 1 = 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Comparing whole lines checks place, scores, codes, exclusions and nett together.
        EXPECT_EQ(lines(scoreSeries(c.races, c.rule).standings), c.standings);
    }
}

TEST(SeriesRules, WhichEntriesAreOneBoat) {
    // clang-format off
    const struct {
        const char* reason;
        Entry first, second;
        bool oneBoat;
    } cases[] = {
        {"sail number and class in another letter case and spacing", {"gbr 42", 3000, "laser radial"},
         {"GBR42", 3100, "LASERRADIAL"}, true},
        {"the same sail number in another class is another boat", {"42", 3000, "Laser"}, {"42", 3100, "Topper"},
         false},
        {"no sail number: the helm names the boat", {"", 3000, "Mirror", "Cath Lee"}, {"", 3100, "Mirror", "cath lee"},
         true},
        {"no sail number and another helm", {"", 3000, "Mirror", "Cath Lee"}, {"", 3100, "Mirror", "Dan Lee"},
         false},
        {"a helm is no sail number", {"Ann", 3000, "Laser", "Jo"}, {"", 3100, "Laser", "Ann"}, false},
        {"nor is a sail number that spells its helm", {"Ann", 3000, "Laser", "Ann"}, {"", 3100, "Laser", "Ann"},
         false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // The rule is tested from both sides. In one race, two entries taken for the same boat
        // must be reported as a boat met twice.
        EXPECT_EQ(scoreSeries({race({c.first, c.second})}, DiscardRule{}).sameBoatTwice.has_value(), c.oneBoat);
        // In two races the same entries are no clash: they make one standing if they are one boat,
        // and two if not.
        const auto standings = scoreSeries({race({c.first}), race({c.second})}, DiscardRule{}).standings;
        EXPECT_EQ(standings.size(), c.oneBoat ? 1u : 2u);
    }
}

TEST(SeriesRules, TheStandingsNameTheBoatAsHerLatestRaceDoes) {
    RaceOutcome first = race({{"42", 3000}});
    first.boats[0].crew = "Old Crew";
    RaceOutcome second = race({{"42", "DNS"}});
    // Spacing is ignored in matching, so "4 2" is still boat 42, but the standings must show the
    // sail number as written in the later race. That she did not start in it makes no difference.
    second.boats[0].sailNo = "4 2";
    second.boats[0].helm = "New Helm";
    second.boats[0].crew = "New Crew";
    const auto standings = scoreSeries({first, second}, DiscardRule{}).standings;
    // An assertion rather than an expectation, because the next line indexes the first standing.
    ASSERT_EQ(standings.size(), 1u);
    EXPECT_EQ(standings[0].sailNo + "/" + standings[0].helm + "/" + standings[0].crew, "4 2/New Helm/New Crew");
}

TEST(SeriesRules, TheTwoBoatsTakenForOneAndNoStandings) {
    // Different helms do not part two entries that have a sail number: 42 and "4 2" in the same
    // class are one boat, whether Ann or Bob sails her.
    const RaceOutcome second = race({{"1", 3000}, {"42", 3100, "Laser", "Ann"}, {"4 2", 3200, "laser", "Bob"}});
    // The race with the clash is given twice, as indexes 1 and 2, so the result of 1 shows that
    // the first clash is the one reported.
    const auto scores = scoreSeries({race({{"1", 3000}}), second, second}, defaultDiscards);
    ASSERT_TRUE(scores.sameBoatTwice.has_value());
    EXPECT_EQ(scores.sameBoatTwice->race, 1u);
    // The two reported numbers are positions in that race's list of boats, here 1 and 2, and not
    // sail numbers.
    EXPECT_EQ(boatName(second.boats[scores.sameBoatTwice->first]), "42 Laser (Ann)");
    EXPECT_EQ(boatName(second.boats[scores.sameBoatTwice->second]), "4 2 laser (Bob)");
    EXPECT_TRUE(scores.standings.empty());
}

TEST(SeriesRules, ATallyOfRacesReadOneAtATimeInTheSameRecord) {
    RaceOutcome first = race({{"42", 3000}, {"7", 3100}, {"", 3200, "Mirror", "Cath Lee"}});
    first.boats[0].crew = "Old Crew";
    const RaceOutcome second = race({{"7", 3000}, {"4 2", "DUT"}});
    const RaceOutcome third = race({{"", 3000, "Mirror", "cath lee"}, {"42", 3100}, {"9", 3200}});
    SeriesTally tally;
    RaceOutcome reused;  // overwritten by each race, as the program reads them
    for (const RaceOutcome& r : std::vector<RaceOutcome>{first, second, third}) {
        // The assignment replaces the names of the race before, so whatever the tally still needs
        // from that race it must have kept for itself.
        reused = r;
        addRace(tally, reused);
    }
    // One more overwrite, after the last race and before scoring: a tally still relying on the
    // record for its names would now show "zzz".
    reused = race({{"zzz", 1}});
    // Scoring takes the tally by move, so it is not used again after this.
    const auto scores = scoreSeries(std::move(tally), defaultDiscards);
    EXPECT_EQ(lines(scores.standings), lines(scoreSeries({first, second, third}, defaultDiscards).standings));
    ASSERT_EQ(scores.standings.size(), 4u);
    // Boat 42 leads with a first, a duty race and a second. Her names come from the third race,
    // where no crew is given, so "Old Crew" is gone and the sail number is "42" again, not the "4
    // 2" of the second race.
    const Standing& boat42 = scores.standings[0];
    EXPECT_EQ(boat42.sailNo + "/" + boat42.helm + "/" + boat42.crew, "42/Helm 42/");

    // After a boat met twice no race counts, however many follow.
    SeriesTally twice;
    // The second race has boat 7 at positions 1 and 2. The third has her twice as well, at 0 and
    // 1, so a report overwritten by the later race would show in all three numbers checked below.
    const std::vector<RaceOutcome> meetingTwice = {first, race({{"1", 3000}, {"7", 3100}, {"7", "DNF"}}),
                                                   race({{"7", 3000}, {"7", 1}})};
    for (const RaceOutcome& r : meetingTwice) {
        reused = r;
        addRace(twice, reused);
    }
    const auto refused = scoreSeries(std::move(twice), defaultDiscards);
    ASSERT_TRUE(refused.sameBoatTwice.has_value());
    EXPECT_EQ(refused.sameBoatTwice->race, 1u);
    EXPECT_EQ(refused.sameBoatTwice->first, 1u);
    EXPECT_EQ(refused.sameBoatTwice->second, 2u);
    EXPECT_TRUE(refused.standings.empty());
}

// The race's boats as the series reads them, in the order given.
std::vector<RaceBoatView> viewsOf(const std::vector<RaceBoat>& boats) {
    std::vector<RaceBoatView> views;
    // The boats are taken by reference, so the views are made from the caller's own records, which
    // must still be there while addRace reads the views.
    for (const RaceBoat& boat : boats) views.push_back(viewOf(boat));
    return views;
}

TEST(SeriesRules, ARaceOfBoatsMetBeforeScoresTheSameInAnyOrder) {
    const std::vector<RaceOutcome> season = {
        race({{"1", 3000}, {"2", 3100}, {"3", 3100}, {"4", "DNF"}}),
        // Every boat met before, with a tie and a duty race.
        race({{"4", 2900}, {"3", 3000}, {"2", 3000}, {"1", "DUT"}}),
        race({{"2", 3200}, {"6", 3000}, {"5", 3000}, {"1", 3000}}),
        race({{"5", 3000}, {"4", 3000}, {"3", 3100}, {"6", "DNS"}, {"2", 3100}}),
    };
    // Races 1 and 3 given reversed; race 2 brings boats new to the series,
    // which join it in the order given, so it comes as its results rank it.
    SeriesTally tally;
    for (std::size_t r = 0; r < season.size(); ++r) {
        std::vector<RaceBoat> boats = season[r].boats;
        // Reversed, the second race comes as 1, 2, 3, 4 although its results rank it 4, 3, 2, 1.
        // Boat 4 must still get 1 point, boats 2 and 3 share places 2 and 3 at 2.5 each, and boat
        // 1 be on duty, so the places have to come from the corrected times and not from the order
        // given.
        if (r == 1 || r == 3) std::reverse(boats.begin(), boats.end());
        addRace(tally, viewsOf(boats));
        EXPECT_EQ(tally.races, r + 1);
    }
    const auto scores = scoreSeries(std::move(tally), DiscardRule{});
    const auto inOrder = scoreSeries(season, DiscardRule{});
    // The season scored from its ranked races is the yardstick; names, scores and places must all
    // agree with it.
    EXPECT_EQ(lines(scores.standings), lines(inOrder.standings));

    // One boat twice: the order given names the two.
    SeriesTally twice;
    addRace(twice, season[0]);
    const RaceOutcome both = race({{"1", 3000}, {"2", 3100}, {"2", 3200}});
    std::vector<RaceBoat> reversed(both.boats.rbegin(), both.boats.rend());
    // Ranked, boat 2 is at positions 1 and 2. Reversed, her entries come first, so 0 and 1 must be
    // reported: positions in the list as it was given to addRace.
    addRace(twice, viewsOf(reversed));
    const auto refused = scoreSeries(std::move(twice), DiscardRule{});
    ASSERT_TRUE(refused.sameBoatTwice.has_value());
    EXPECT_EQ(refused.sameBoatTwice->first, 0u);
    EXPECT_EQ(refused.sameBoatTwice->second, 1u);
}

TEST(SeriesRules, ClubDiscardRulesAsTyped) {
    const struct {
        const char* text;
        bool valid;
        // Element 0 is for one race and element 9 for ten. The last step reached applies: with
        // 4:1,6:2,9:3 five races allow one discard, eight allow two, and ten stay at three. Text
        // that is refused has an empty list, which is not compared.
        std::vector<int> discardsFromOneToTenRaces;
    } cases[] = {
        {"4:1,6:2,9:3", true, {0, 0, 0, 1, 1, 2, 2, 2, 3, 3}},
        {"0", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"2:1", true, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"1:0,5:1", true, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
        {"", false, {}},
        {"4", false, {}},
        {"4:1,", false, {}},
        {"4:1,,6:2", false, {}},
        {"6:2,4:1", false, {}},  // the steps must rise
        {"4:1,4:2", false, {}},
        {"3:3", false, {}},  // as many discards as races would leave nothing
        {"4:-1", false, {}},
        {"0:0", false, {}},
        {"4:1x", false, {}},
        {" 4:1", false, {}},
        {"99999999999:1", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto rule = discardRuleFromText(c.text);
        // A mismatch ends the test here, so a rule that was wrongly refused or accepted never
        // reaches the lines below, where it is dereferenced.
        ASSERT_EQ(rule.has_value(), c.valid);
        // Texts that were rightly refused have no rule to try out.
        if (!rule) continue;
        std::vector<int> discards;
        for (int races = 1; races <= 10; ++races) discards.push_back(discardsFor(*rule, races));
        EXPECT_EQ(discards, c.discardsFromOneToTenRaces);
    }
}

}  // namespace
}  // namespace halvex
