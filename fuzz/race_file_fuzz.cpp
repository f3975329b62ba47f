// Feeds arbitrary bytes to the race file reader and puts what it accepts in
// memory, as a load from the File menu would: nothing may crash; the race
// in memory, saved and read again, must give the same race (its details
// and, in order, every boat it holds); and a load over a race of 200
// boats must give the same race as a load into an empty memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/race_file.h"

namespace {

using namespace halvex;

// The race in memory as a race file holds it: a record that holds nothing
// is no boat of the race, and the elapsed time is worked out again.
RaceFileContents raceInMemory() {
    RaceFileContents race;
    race.starMode = starMode;
    race.raceName = raceName;
    race.raceDate = raceDate;
    race.raceOfficer = raceOfficer;
    race.fleets.assign(fleets.begin() + 1, fleets.begin() + 1 + fleetCount);
    race.setUp = raceSetUp;
    for (int k = 1; k <= maxCompetitors; ++k) {
        if (!recordInUse(competitors[k])) continue;
        race.entries.push_back(competitors[k]);
        race.entries.back().elapsedTime = 0;
    }
    return race;
}

// Every record of the race before in use, each boat finished.
void fillAllBoats() {
    for (int k = 1; k <= maxCompetitors; ++k) {
        competitors[k] = {"BEFORE", "", std::to_string(k), "LASER", 1000, 40000 + k, 0, 0, 1, "", 2, {40000 + k}};
    }
    waitingFinishes = {41000};
    fleetCount = 2;
    fleets[2].name = "BEFORE";
    raceSetUp.sequenceMinutes = 3;
}

std::string shown(const Competitor& c) {
    return "[" + c.helm.str() + "|" + c.crew.str() + "|" + c.sailNo.str() + "|" + c.boatClass.str() + "|" +
           std::to_string(c.handicap) + "|" + std::to_string(c.finishTime) + "|" + std::to_string(c.correctedTime) +
           "|" + std::to_string(c.laps) + "|" + c.resultCode.str() + "|" + std::to_string(c.fleet) + "]";
}

// What differs between two races, the second read as the first was; empty
// when nothing does.
std::string difference(const RaceFileContents& was, const RaceFileContents& read) {
    if (was.starMode != read.starMode) return "star mode";
    if (was.raceName != read.raceName) return "race name [" + was.raceName + "] read as [" + read.raceName + "]";
    if (was.raceDate != read.raceDate) return "race date [" + was.raceDate + "] read as [" + read.raceDate + "]";
    if (was.raceOfficer != read.raceOfficer) {
        return "race officer [" + was.raceOfficer + "] read as [" + read.raceOfficer + "]";
    }
    if (!(was.setUp == read.setUp)) return "the set-up of the starts";
    if (was.fleets.size() != read.fleets.size()) {
        return std::to_string(was.fleets.size()) + " fleets read as " + std::to_string(read.fleets.size());
    }
    for (std::size_t k = 0; k < was.fleets.size(); ++k) {
        const Fleet& w = was.fleets[k];
        const Fleet& r = read.fleets[k];
        if (w.startTime != r.startTime) {
            return "fleet " + std::to_string(k + 1) + " start " + std::to_string(w.startTime) + " read as " +
                   std::to_string(r.startTime);
        }
        if (!(w == r)) return "fleet " + std::to_string(k + 1) + " [" + w.name.str() + "|" + w.classes + "] changed";
    }
    if (was.entries.size() != read.entries.size()) {
        return std::to_string(was.entries.size()) + " boats read as " + std::to_string(read.entries.size());
    }
    for (std::size_t k = 0; k < was.entries.size(); ++k) {
        if (!(was.entries[k] == read.entries[k])) {
            return "boat " + std::to_string(k + 1) + " " + shown(was.entries[k]) + " read as " + shown(read.entries[k]);
        }
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RaceFileReading reading =
        parseRaceFile(splitLines(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (reading.problem != RaceFileProblem::none) return 0;
    resetRaceData();
    raceFileName = "FUZZ";
    applyRaceFile(reading.contents);
    const RaceFileContents was = raceInMemory();
    const std::string saved = raceFileText();
    const RaceFileReading again = parseRaceFile(splitLines(saved));
    if (again.problem != RaceFileProblem::none) {
        std::fprintf(stderr, "the saved race is refused when read again:\n%s\n", saved.c_str());
        std::abort();
    }
    if (const std::string wrong = difference(was, again.contents); !wrong.empty()) {
        std::fprintf(stderr, "the saved race reads back otherwise: %s\n", wrong.c_str());
        std::abort();
    }
    fillAllBoats();
    applyRaceFile(reading.contents);
    if (const std::string wrong = difference(was, raceInMemory()); !wrong.empty()) {
        std::fprintf(stderr, "a load over a full table of boats gives another race: %s\n", wrong.c_str());
        std::abort();
    }
    return 0;
}
