// Arbitrary bytes as a club's spreadsheet for halvex --entries: reading
// them must never crash, and a spreadsheet that is accepted must give boats
// that fit the race file, each one in use (none would be lost by a save),
// whose race file reads back as exactly those boats.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/race_data.h"
#include "files/entries_import.h"
#include "files/race_file.h"

namespace {

bool controlIn(std::string_view text) {
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 32 || b == 127) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvex;
    EntriesReading reading = readEntries(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)problemLines(reading.problems);
    if (!reading.problems.empty()) return 0;
    if (reading.boats.size() > maxCompetitors) std::abort();
    resetRaceData();
    handicapTable[1] = {"LASER", 1100};
    handicapTable[2] = {"a", 0};
    (void)handicapsFromClassTable(reading);
    for (const ImportedBoat& boat : reading.boats) {
        const Competitor& c = boat.entry;
        if (!recordInUse(c)) std::abort();
        if (c.handicap != 0 && (c.handicap < lowestHandicap || c.handicap > highestHandicap)) std::abort();
        for (std::string_view field : {c.helm.stored(), c.crew.stored(), c.sailNo.stored(), c.boatClass.stored()}) {
            // The race file would not read these back as they were.
            if (controlIn(field) || (!isBlank(field) && field.front() == ' ')) std::abort();
        }
    }
    startRaceOfBoats(reading);
    const RaceFileReading again = parseRaceFile(splitLines(raceFileText()));
    if (again.problem != RaceFileProblem::none || again.contents.entries.size() != reading.boats.size()) std::abort();
    for (std::size_t k = 0; k < reading.boats.size(); ++k) {
        if (!(again.contents.entries[k] == reading.boats[k].entry)) std::abort();
    }
    return 0;
}
