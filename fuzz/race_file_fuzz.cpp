// Feeds arbitrary bytes to the race file reader and puts what it accepts in
// memory, as a load from the File menu would: nothing may crash, and a file
// that is accepted outside star mode must save and read back to the same
// race.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/race_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvex;
    const RaceFileReading reading =
        parseRaceFile(splitLines(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (reading.problem != RaceFileProblem::none) return 0;
    resetRaceData();
    raceFileName = "FUZZ";
    applyRaceFile(reading.contents);
    // A saved file never carries the star-mode mark, so only a plain race
    // must come back as it was.
    if (starMode) return 0;
    const std::string saved = raceFileText();
    const RaceFileReading again = parseRaceFile(splitLines(saved));
    if (again.problem != RaceFileProblem::none) std::abort();
    applyRaceFile(again.contents);
    if (raceFileText() != saved) std::abort();
    return 0;
}
