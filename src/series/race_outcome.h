// A race of the series as its results list it: the race in memory, scored
// by the results calculation, as the plain record the series rules read.
#pragma once

#include <optional>

#include "series/series.h"

namespace halvex {

// Scores the race in memory as Calculate Results does (the same corrected
// times and order, with no screen) and gives its entered boats, the
// finishers first in their order. Nothing when the race has nothing to
// score.
std::optional<RaceOutcome> scoredRaceOutcome();
// The same into `race`, whose boats' texts keep their room from one race
// to the next. False, and `race` as it was, when there is nothing to score.
bool scoreRaceOutcome(RaceOutcome& race);

}  // namespace halvex
