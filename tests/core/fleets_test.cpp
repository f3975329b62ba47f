// Which fleet a boat sails in, and where its elapsed time runs from.
#include <gtest/gtest.h>

#include "core/race_data.h"
#include "support/race_day.h"

namespace halvex {
namespace {

// The competitors, the fleets and the start time are global, so each test begins with reset data
// and leaves none of its changes to the next.
class Fleets : public ::testing::Test {
protected:
    void SetUp() override { resetRaceData(); }
    void TearDown() override { resetRaceData(); }
    static Fleet fleet(const char* name, FleetRule rule) {
        Fleet f;
        f.name = name;
        f.rule = rule;
        return f;
    }
    // Both ends belong to the range, and a highest handicap of 0 leaves it open above: from 1000
    // to 0 takes a boat of 1800.
    static Fleet byHandicaps(const char* name, std::int16_t lowest, std::int16_t highest) {
        Fleet f = fleet(name, FleetRule::handicaps);
        f.lowestHandicap = lowest;
        f.highestHandicap = highest;
        return f;
    }
    static Fleet byClasses(const char* name, const char* classes) {
        Fleet f = fleet(name, FleetRule::classes);
        f.classes = classes;
        return f;
    }
    static Fleet theRest(const char* name) { return fleet(name, FleetRule::otherBoats); }
    // A fleet of 0 leaves the boat to the rules; another number puts it there by hand, as long as
    // the race has that fleet.
    static Competitor boat(const char* boatClass, std::int16_t handicap, std::int16_t fleet = 0) {
        Competitor c;
        c.boatClass = boatClass;
        c.handicap = handicap;
        c.fleet = fleet;
        return c;
    }
};

TEST_F(Fleets, TheRaceDaysBoatsGoWhereTheRulesAndTheOfficerPutThem) {
    enterRaceDay();
    const int expected[] = {1, 1, 2, 2, 3, 3, 3, 2};
    // Competitors count from 1 but the array from 0, hence k - 1.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(fleetOf(competitors[k]), expected[k - 1]) << competitors[k].helm.str();
    // Boat 4 sails in fleet 2, so its time runs from 11:05:00, five minutes after the race's own
    // start at 11:00:00.
    EXPECT_EQ(boatStartTime(competitors[4]), 39900.0f);
    EXPECT_EQ(startTime, 39600.0f);  // the first fleet's start is the race's
    // The race's start and the first fleet's are one value: setting the first must show in the
    // second at once.
    startTime = 39000.0f;
    EXPECT_EQ(fleets[1].startTime, 39000.0f);
}

TEST_F(Fleets, RulesAsTheClubsWriteThem) {
    // With a single fleet the rules are not asked, so three must be counted before the cases below
    // mean anything.
    fleetCount = 3;
    // clang-format off
    const struct {
        const char* what;
        Fleet first, second, third;
        Competitor c;
        // In the first case 1147 also lies in the open range of fleet 2, yet the class list of
        // fleet 3 wins.
        int fleet;
    } cases[] = {
        {"a class list takes its class in any case and spacing, before a range that starts first",
         byHandicaps("Fast", 0, 1049), byHandicaps("Slow", 1050, 0),
         byClasses("Junior", " laser radial ,TOPPER"), boat("Laser Radial", 1147), 3},
        {"both ends of a range are in it", byHandicaps("A", 1000, 1100),
         byHandicaps("B", 1101, 0), theRest("C"), boat("X", 1100), 1},
        {"a range with an open end", byHandicaps("A", 0, 999),
         byHandicaps("B", 1000, 0), theRest("C"), boat("X", 1800), 2},
        {"no rule takes the boat: the fleet of the other boats", byClasses("A", "Finn"),
         theRest("B"), byClasses("C", "Solo"), boat("Laser", 1100), 2},
        {"no rule takes it and no fleet takes the rest: the first fleet", byClasses("A", "Finn"),
         byClasses("B", "Solo"), byHandicaps("C", 600, 700), boat("Laser", 1100), 1},
        {"a boat without a handicap is in no range", byHandicaps("A", 0, 1049),
         theRest("B"), theRest("C"), boat("Laser", 0), 2},
        {"a blank class is in no list", byClasses("A", "Finn,"), theRest("B"), theRest("C"),
         boat("", 1100), 2},
        {"put by hand", byClasses("A", "Laser"), theRest("B"), theRest("C"),
         boat("Laser", 1100, 3), 3},
        {"put by hand in a fleet since taken away: by the rules again", byClasses("A", "Laser"),
         theRest("B"), theRest("C"), boat("Laser", 1100, 5), 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        fleets[1] = c.first;
        fleets[2] = c.second;
        fleets[3] = c.third;
        EXPECT_EQ(fleetOf(c.c), c.fleet) << c.what;
    }
}

TEST_F(Fleets, ARaceOfOneFleetPutsEveryBoatInIt) {
    fleets[1] = byClasses("Only", "Finn");
    // Neither the class list, which lacks Laser, nor the 4 put by hand counts while there is only
    // one fleet.
    EXPECT_EQ(fleetOf(boat("Laser", 1100, 4)), 1);
    EXPECT_FALSE(raceHasFleets());
    EXPECT_EQ(fleetName(1), "Only");
    // A fleet without a name is called by its number.
    EXPECT_EQ(fleetName(2), "Fleet 2");
}

}  // namespace
}  // namespace halvex
