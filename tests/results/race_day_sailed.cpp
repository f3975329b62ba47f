#include "results/race_day_sailed.h"

#include <cstdint>

#include "core/race_data.h"
#include "support/race_day.h"

namespace halvex {

void sailRaceDay() {
    enterRaceDay();
    // Elapsed times from each fleet's start (11:00, 11:05, 11:10) that are
    // whole multiples of the handicaps, so the corrected times come out
    // round: Ann 2826 s on 942, Cat 3300 s on 1100 and so on.
    const struct {
        int number;
        std::int32_t finish;
        std::int16_t laps;
        const char* code;
    } finishes[] = {
        {1, 42426, 4, ""},  // Fast: 11:47:06
        {2, 42932, 4, ""},  // Fast: 11:55:32
        {3, 43200, 2, ""},  // Slow: 12:00:00
        {4, 0, 0, "DNF"},   // Slow
        {5, 42930, 2, ""},  // Junior: 11:55:30
        {6, 45432, 3, ""},  // Junior: 12:37:12
        {7, 43610, 3, ""},  // Junior: 12:06:50
        {8, 43206, 2, ""},  // Slow: 12:00:06
    };
    for (const auto& f : finishes) {
        Competitor& c = competitors[f.number];
        c.finishTime = f.finish;
        c.laps = f.laps;
        c.resultCode = f.code;
    }
}

}  // namespace halvex
