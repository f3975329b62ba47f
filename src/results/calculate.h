// Scoring the race: elapsed and corrected times under the Portsmouth
// Yardstick, the average-lap correction, and the ranked display order.
#pragma once

#include <cstdint>

#include "core/race_data.h"

namespace halvex {

// Scores all 200 competitors and sorts the display order: the elapsed and
// corrected times, order, lapCorrection and lastScored, and nothing else.
// True when there is something to list.
Flag scoreRace();
// The same without the sort, the display order left in table order: for a
// reader to whom the order of the boats cannot matter.
Flag scoreRaceInTableOrder();

// The same as the screens run it, with its boxes: the progress notes, and
// when there is nothing to list the notice that says so.
Flag calculateResults();

// True when the laps entered differ between competitors.
Flag lapsDiffer();
// The most laps any competitor sailed, at least 1.
std::int16_t maxLaps();
// Sorts positions lo..hi of the display order by corrected time.
void sortResults(std::int16_t lo, std::int16_t hi);

}  // namespace halvex
