// The race the file benchmarks work on: the most competitors the program
// takes, with every field filled, so that a file is as large as it gets.
#include "full_race.h"

#include <cstdint>
#include <string>

#include "core/race_data.h"

namespace bench {

void fillRace() {
    using namespace halvex;
    raceName = "Autumn Series Race 7 Boats";
    raceDate = "22 December 2026";
    raceOfficer = "Margaret Featherstone";
    startTime = 39600.0f;
    for (int k = 1; k <= maxCompetitors; ++k) {
        Competitor& c = competitors[k];
        c.helm = "Helm Name Number " + std::to_string(k);
        c.crew = "Crew Name Number " + std::to_string(k);
        c.sailNo = "GBR" + std::to_string(100000 + k);
        c.boatClass = "CLASS " + std::to_string(k % 40);
        c.handicap = static_cast<std::int16_t>(800 + k * 3);
        c.finishTime = 39600 + 3000 + k * 17;
        c.laps = static_cast<std::int16_t>(3 + k % 2);
        c.resultCode = k % 25 == 0 ? "DNF" : "";
    }
}

}  // namespace bench
