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

// The entered boats of the race in memory, scored, in its display order.
void viewBoats(ScoredRace& race) {
    const std::size_t codeWidth = Competitor{}.resultCode.stored().size();
    // Room for every code, so that no view into it moves.
    race.codes.assign(maxCompetitors * codeWidth, ' ');
    race.boats.clear();
    race.fleets.clear();
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[order[k]];
        if (!enteredCompetitor(c)) continue;
        // The code with every blank removed, written into its own place in the buffer.
        char* const code = race.codes.data() + race.boats.size() * codeWidth;
        std::size_t codeLength = 0;
        for (char ch : c.resultCode.stored()) {
            if (ch != ' ') code[codeLength++] = ch;
        }
        // As the exports have the texts: the blanks that pad a field taken off.
        race.boats.push_back({trailingBlanksSkipped(c.sailNo.stored()), trailingBlanksSkipped(c.helm.stored()),
                              trailingBlanksSkipped(c.crew.stored()), trailingBlanksSkipped(c.boatClass.stored()),
                              std::string_view(code, codeLength), finishedWithCorrectedTime(c), c.correctedTime});
        race.fleets.push_back(fleetOf(c));
    }
}

}  // namespace

bool scoreRaceBoats(ScoredRace& race) {
    if (!scoreRace()) return false;
    viewBoats(race);
    return true;
}

std::string seriesFleetName(int fleet) { return raceHasFleets() ? fleetName(fleet) : fleets[1].name.trimmed(); }

std::optional<RaceOutcome> scoredRaceOutcome() {
    ScoredRace scored;
    if (!scoreRaceBoats(scored)) return std::nullopt;
    RaceOutcome race{raceName, raceDate, {}};
    race.boats.reserve(scored.boats.size());
    for (const RaceBoatView& boat : scored.boats) {
        race.boats.push_back({std::string(boat.sailNo), std::string(boat.helm), std::string(boat.crew),
                              std::string(boat.boatClass), std::string(boat.resultCode), boat.finished,
                              boat.correctedTime});
    }
    return race;
}

}  // namespace halvex
