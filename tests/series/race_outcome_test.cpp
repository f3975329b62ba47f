// The race in memory as the series reads it: the results calculation's
// order, which entries are boats of the race, and which have a place.
#include "series/race_outcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/race_data.h"

namespace halvex {
namespace {

class RaceOutcomes : public testing::Test {
protected:
    void SetUp() override { resetRaceData(); }
    static void enter(int number, const char* sailNo, int handicap, int finish, const char* code = "") {
        Competitor& c = competitors[number];
        c.sailNo = sailNo;
        c.helm = std::string("Helm ") + sailNo;
        c.boatClass = "Laser";
        c.handicap = static_cast<std::int16_t>(handicap);
        c.finishTime = finish;
        c.resultCode = code;
    }
};

// Each boat as "sail number: place or code".
std::vector<std::string> described(const RaceOutcome& race) {
    std::vector<std::string> out;
    for (const RaceBoat& boat : race.boats) {
        out.push_back(boat.sailNo + ": " +
                      (boat.finished             ? std::to_string(boat.correctedTime)
                       : boat.resultCode.empty() ? std::string("no place")
                                                 : boat.resultCode));
    }
    return out;
}

TEST_F(RaceOutcomes, TheFinishersInTheirOrderThenTheRest) {
    startTime = 39600;
    enter(1, "1", 1000, 43000);        // 3400 s
    enter(2, "2", 1000, 0);            // never finished, nothing recorded,
    competitors[2].correctedTime = 5;  // but a corrected time left in the race file
    enter(3, "3", 1000, 42600);        // 3000 s, first
    enter(4, "4", 1000, 43000);        // tied with 1
    enter(5, "5", 1000, 42700, " R");  // a code outweighs its finish
    enter(6, "6", 1000, 39000);        // finished before the start: no corrected time
    enter(7, "7", 0, 42000);           // no handicap: not entered
    const auto race = scoredRaceOutcome();
    ASSERT_TRUE(race.has_value());
    EXPECT_EQ(described(*race),
              (std::vector<std::string>{"2: no place", "3: 3000", "4: 3400", "1: 3400", "5: R", "6: no place"}));
}

TEST_F(RaceOutcomes, TheBoatsAsTheResultsRankThem) {
    startTime = 39600;
    enter(1, "1", 1000, 43000);
    enter(2, "2", 1000, 42600);
    enter(3, "3", 1000, 42800, "DNF");
    enter(4, "4", 1000, 42700);
    const auto sailNumbers = [](const ScoredRace& race) {
        std::string out;
        for (const RaceBoatView& boat : race.boats) {
            out += std::string(boat.sailNo) + " ";
        }
        return out;
    };
    ScoredRace race;
    ASSERT_TRUE(scoreRaceBoats(race));
    EXPECT_EQ(sailNumbers(race), "2 4 1 3 ");
}

// Each boat with its fleet, in the results' order (fleet by fleet): by the
// fleets' rules, or put in one by hand.
TEST_F(RaceOutcomes, EachBoatWithItsFleet) {
    fleetCount = 2;
    fleets[1].rule = FleetRule::handicaps;
    fleets[1].highestHandicap = 1049;
    fleets[2].name = "Slow";
    fleets[2].startTime = 39600;
    startTime = 39600;
    enter(1, "1", 1100, 43000);
    enter(2, "2", 1000, 42600);
    enter(3, "3", 1100, 42500);
    enter(4, "4", 1000, 42800);
    competitors[4].fleet = 2;
    ScoredRace race;
    ASSERT_TRUE(scoreRaceBoats(race));
    std::string described;
    for (std::size_t b = 0; b < race.boats.size(); ++b) {
        described += std::string(race.boats[b].sailNo) + ":" + std::to_string(race.fleets[b]) + " ";
    }
    EXPECT_EQ(described, "2:1 3:2 1:2 4:2 ");  // fleet by fleet, in starting order
}

// The names a series knows fleets by: a race's own, "Fleet k" for one left
// unnamed among fleets, and none for a race without fleets unless its one
// fleet has a name.
TEST_F(RaceOutcomes, TheFleetsAsASeriesNamesThem) {
    EXPECT_EQ(seriesFleetName(1), "");
    fleets[1].name = " Fast";
    EXPECT_EQ(seriesFleetName(1), "Fast");
    fleetCount = 2;
    fleets[1].name = "";
    fleets[2].name = "Slow";
    EXPECT_EQ(seriesFleetName(1), "Fleet 1");
    EXPECT_EQ(seriesFleetName(2), "Slow");
}

TEST_F(RaceOutcomes, ARaceWithNothingToScoreIsNoOutcome) {
    enter(1, "1", 1000, 0);
    EXPECT_FALSE(scoredRaceOutcome().has_value());
}

}  // namespace
}  // namespace halvex
