// Scoring the race: elapsed and corrected times under the Portsmouth
// Yardstick, the average-lap correction, and the ranked display order.
#pragma once

#include <cstdint>
#include <string>

#include "core/race_data.h"

namespace halvex {

// Scores all 200 competitors and sorts the display order: the elapsed and
// corrected times, order, lapCorrection and lastScored (and, when the
// fleets are ranked apart, fleetLapCorrection and fleetLastScored), and
// nothing else. Each boat is timed from its own fleet's start. Boats of
// a fleet whose lap rule is not as written are then ranked by its rule
// among the places the fleet's scored boats hold. When the
// fleets are ranked apart each is scored as a race of its own, and the
// display order holds the first fleet's boats ranked, then the next
// fleet's, in starting order. True when there is something to list.
Flag scoreRace();

// The same as the screens run it, with its boxes: the progress notes, and
// when there is nothing to list the notice that says so.
Flag calculateResults();

// True when two scored competitors were scored on different laps (their
// own, else their fleet's course laps; none counting as 1), whichever of
// them is competitor 1. A fleet ranked apart has the same rule among its
// boats.
Flag lapsDiffer();
// The most laps a scored competitor sailed, at least 1.
std::int16_t maxLaps();
// The laps a boat is scored on: its own, else its fleet's course laps,
// else 1.
std::int16_t lapsScoredOn(const Competitor& c);

// The finishers that have no laps, own or of their course, among boats
// ranked with them whose laps differ: each is scored as one lap.
int finishersScoredAsOneLap();
// "3 finishers have no laps: they are scored as 1 lap."
std::string finishersWithoutLapsNote(int count);

// True when the race has fleets and each is ranked on its own, rather
// than all of them together in one list.
bool fleetsRankedApart();
// Sorts positions lo..hi of the display order by corrected time.
void sortResults(std::int16_t lo, std::int16_t hi);

}  // namespace halvex
