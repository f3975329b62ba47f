// A race of the series as its results list it: the race in memory, scored
// by the results calculation, as the plain record the series rules read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "series/series.h"

namespace halvex {

// The race in memory as the series reads it: its entered boats as views of
// the competitors' records (the blanks that pad a field left off), good
// until the race in memory changes; the result codes without their blanks
// are kept in codes.
struct ScoredRace {
    std::vector<RaceBoatView> boats;
    std::string codes;
};

// Scores the race in memory as Calculate Results does (the same corrected
// times and order, with no screen) and gives its entered boats, the
// finishers first in their order. False, and nothing given, when the race
// has nothing to score.
bool scoreRaceBoats(ScoredRace& race);

// The same as a record of its own, with the race's name and date. Nothing
// when the race has nothing to score.
std::optional<RaceOutcome> scoredRaceOutcome();

}  // namespace halvex
