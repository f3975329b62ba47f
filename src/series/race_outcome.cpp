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

bool scoreRaceOutcome(RaceOutcome& race) {
    if (!scoreRace()) return false;
    race.name = raceName;
    race.date = raceDate;
    std::size_t boats = 0;
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[order[k]];
        if (!enteredCompetitor(c)) continue;
        if (boats == race.boats.size()) race.boats.emplace_back();
        RaceBoat& boat = race.boats[boats++];
        // As the exports have the texts: the blanks that pad a field taken off.
        boat.sailNo.assign(trailingBlanksSkipped(c.sailNo.stored()));
        boat.helm.assign(trailingBlanksSkipped(c.helm.stored()));
        boat.crew.assign(trailingBlanksSkipped(c.crew.stored()));
        boat.boatClass.assign(trailingBlanksSkipped(c.boatClass.stored()));
        boat.resultCode = removeBlanks(c.resultCode.stored());
        boat.finished = finishedWithCorrectedTime(c);
        boat.correctedTime = c.correctedTime;
    }
    race.boats.resize(boats);
    return true;
}

std::optional<RaceOutcome> scoredRaceOutcome() {
    RaceOutcome race;
    race.boats.reserve(maxCompetitors);
    if (!scoreRaceOutcome(race)) return std::nullopt;
    return race;
}

}  // namespace halvex
