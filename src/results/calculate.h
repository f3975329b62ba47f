// Scoring the race: elapsed and corrected times under the Portsmouth
// Yardstick, the average-lap correction, and the ranked display order.
#pragma once

#include <cstdint>

#include "core/race_data.h"

namespace halvex {

// Scores all 200 competitors and sorts the display order: the elapsed and
// corrected times, order, lapCorrection and lastScored (and, when the
// fleets are ranked apart, fleetLapCorrection and fleetLastScored), and
// nothing else. Each boat is timed from its own fleet's start. When the
// fleets are ranked apart each is scored as a race of its own, and the
// display order holds the first fleet's boats ranked, then the next
// fleet's, in starting order. True when there is something to list.
Flag scoreRace();
// The same without the sort, the display order left in table order (fleet
// by fleet when they are ranked apart): for a reader to whom the order of
// the boats cannot matter.
Flag scoreRaceInTableOrder();

// The same as the screens run it, with its boxes: the progress notes, and
// when there is nothing to list the notice that says so.
Flag calculateResults();

// True when the laps entered differ between competitors: a competitor's
// laps, entered, are not those of competitor 1. A fleet ranked apart has
// the same rule among its boats, against its first boat in table order.
Flag lapsDiffer();
// The most laps any competitor sailed, at least 1.
std::int16_t maxLaps();
// True when the race has fleets and each is ranked on its own, rather
// than all of them together in one list.
bool fleetsRankedApart();
// Sorts positions lo..hi of the display order by corrected time.
void sortResults(std::int16_t lo, std::int16_t hi);

}  // namespace halvex
