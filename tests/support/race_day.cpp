/*
 * Fills the global race data with one fixed race day: the race details and the number of fleets
 * first, then two local tables copied row by row into fleets and competitors. Both arrays are
 * filled from index 1. Only the fields named here are written, so the rest keep what they held and
 * a caller should start from reset data, as ScreenTest::SetUp leaves it.
 */
#include "support/race_day.h"

#include <cstdint>

#include "core/race_data.h"

namespace halvex {

void enterRaceDay() {
    raceName = "Summer Sunday";
    raceDate = "4 July";
    raceOfficer = "Pat Quinn";
    fleetCount = 3;
    const struct {
        const char* name;
        const char* classFlag;
        FleetRule rule;
        const char* classes;
        // A 0 leaves that end of the range open: Fast has no lowest handicap and Slow no highest.
        std::int16_t lowest, highest;
        float start;
    } raceDayFleets[] = {
        {"Fast", "Flag 1", FleetRule::handicaps, "", 0, 1049, 39600.0f},
        {"Slow", "Flag 2", FleetRule::handicaps, "", 1050, 0, 39900.0f},
        {"Junior", "Flag 3", FleetRule::classes, "Topper, optimist", 0, 0, 40200.0f},
    };
    int f = 1;
    for (const auto& d : raceDayFleets) {
        Fleet& fleet = fleets[f++];
        fleet.name = d.name;
        fleet.classFlag = d.classFlag;
        fleet.rule = d.rule;
        fleet.classes = d.classes;
        fleet.lowestHandicap = d.lowest;
        fleet.highestHandicap = d.highest;
        fleet.startTime = d.start;
    }
    const struct {
        const char* helm;
        const char* sailNo;
        const char* boatClass;
        std::int16_t handicap;
        // 0 except where a boat is put in a fleet by hand: the Laser with 3 would otherwise fall
        // to Slow by its handicap of 1100.
        std::int16_t fleet;
    } boats[] = {
        {"Ann Archer", "2411", "RS400", 942, 0},  {"Bob Baker", "14021", "Fireball", 952, 0},
        {"Cat Cole", "201977", "Laser", 1100, 0}, {"Dan Drew", "4520", "Solo", 1142, 0},
        {"Eve East", "48112", "Topper", 1365, 0}, {"Fay Frost", "GBR 77", "Optimist", 1635, 0},
        {"Gus Grey", "188001", "Laser", 1100, 3}, {"Hal Hart", "10770", "Wayfarer", 1102, 0},
    };
    int k = 1;
    for (const auto& b : boats) {
        Competitor& c = competitors[k++];
        c.helm = b.helm;
        c.sailNo = b.sailNo;
        c.boatClass = b.boatClass;
        c.handicap = b.handicap;
        c.fleet = b.fleet;
    }
}

}  // namespace halvex
