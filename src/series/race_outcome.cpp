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
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[order[k]];
        if (!enteredCompetitor(c)) continue;
        RaceBoat boat;
        boat.sailNo = trimBlanks(c.sailNo.stored());
        boat.helm = trimBlanks(c.helm.stored());
        boat.crew = trimBlanks(c.crew.stored());
        boat.boatClass = trimBlanks(c.boatClass.stored());
        boat.resultCode = removeBlanks(c.resultCode.stored());
        boat.finished = finishedWithCorrectedTime(c);
        boat.correctedTime = c.correctedTime;
        race.boats.push_back(boat);
    }
    return race;
}

}  // namespace halvex
