// The race in memory as a race of the series.
#include "series/race_outcome.h"

#include "core/race_data.h"
#include "core/text.h"
#include "results/calculate.h"

namespace halvex {

namespace {

// As the result list has it: listed with an elapsed time or a result
// code, and placed when listed with a corrected time and no code.
bool finishedWithCorrectedTime(const Competitor& c) {
    return c.elapsedTime > 0 && c.resultCode.blank() && c.correctedTime != resultCodeTime &&
           c.correctedTime != unscoredTime;
}

}  // namespace

std::optional<RaceOutcome> scoredRaceOutcome() {
    if (!scoreRace()) return std::nullopt;
    RaceOutcome race{raceName, raceDate, {}};
    race.boats.reserve(maxCompetitors);
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[order[k]];
        if (!enteredCompetitor(c)) continue;
        // As the exports have the texts: the blanks that pad a field taken off.
        race.boats.push_back({trimTrailingBlanks(c.sailNo.stored()), trimTrailingBlanks(c.helm.stored()),
                              trimTrailingBlanks(c.crew.stored()), trimTrailingBlanks(c.boatClass.stored()),
                              removeBlanks(c.resultCode.stored()), finishedWithCorrectedTime(c), c.correctedTime});
    }
    return race;
}

}  // namespace halvex
