// A race of the series as its results list it: the race in memory, scored
// by the results calculation, as the plain record the series rules read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "series/series.h"

namespace halvex {

// The race in memory as the series reads it: its entered boats as views of
// the competitors' records (the blanks that pad a field left off), good
// until the race in memory changes, and the fleet each sails in; the
// result codes without their blanks are kept in codes.
struct ScoredRace {
    std::vector<RaceBoatView> boats;
    std::vector<std::int16_t> fleets;  // each boat's, 1 to the race's count of fleets
    std::string codes;
};

// Scores the race in memory as Calculate Results does (the same corrected
// times and order, with no screen) and gives its entered boats, the
// finishers first in their order. False, and nothing given, when the race
// has nothing to score.
bool scoreRaceBoats(ScoredRace& race);

// The name by which a series knows a fleet of the race in memory: its own,
// or "Fleet k" for one left unnamed in a race of fleets. The one fleet of
// a race without fleets has its own name or none, so that a race of one
// start is never taken for the first fleet of a race of several.
std::string seriesFleetName(int fleet);

// The same as a record of its own, with the race's name and date. Nothing
// when the race has nothing to score.
std::optional<RaceOutcome> scoredRaceOutcome();

}  // namespace halvex
