// The race day of support/race_day.h sailed, for the tests of results by
// fleet: each boat's finish and laps, with a tie and a retirement in the
// slow fleet and laps that differ only in the junior fleet.
#pragma once

namespace halvex {

// The race day entered, then its finishes.
void sailRaceDay();

}  // namespace halvex
