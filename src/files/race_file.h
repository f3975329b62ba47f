// The race file: the race details and every entered competitor as plain
// text, one value a line, saved and loaded from the File menu. A file is
// read in full and checked before anything in memory changes, so a load
// that fails leaves the race as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/race_data.h"
#include "errors/notice.h"

namespace halvex {

// The boxes with which loading tells of a missing or a foreign file.
extern const Notice fileNotFoundMessage;
extern const Notice invalidFileMessage;

// The box with which a load tells of the boats after the 200 a race has
// room for: the file's name and how many were left out.
Notice boatsLeftOutMessage(const std::string& fileName, std::size_t leftOut);

// Makes a path the current race file: dataPath its folder with the final
// "/" ("./" when it names none), raceFileName its name without a ".HVX"
// behind it, in any letter case.
void locateRaceFile(const std::string& path);

// The full name of the current race file with another extension.
std::string dataFileName(std::string_view extension);

// The race in memory as the bytes of a race file.
std::string raceFileText();

// True when nothing the officer entered would be lost with the race in
// memory: it equals what the last save or load wrote or read (corrected
// times aside, which scoring works out again), or it is empty (no
// competitor and no race name, date or officer), and no finish is waiting on
// the finish line. A CSV export is no save.
bool raceSaved();

// What a race file holds, before it is put in memory.
struct RaceFileContents {
    Flag starMode = flagFalse;
    std::string raceName, raceDate, raceOfficer;
    // One to six, in starting order: one, with the race's start, in a file
    // without fleets. Empty only when the file could not be read.
    std::vector<Fleet> fleets;
    RaceSetUp setUp;                  // as every race begins in a file without fleets
    std::vector<Competitor> entries;  // at most 200, in file order
};

// corrupt: the file ends before a value it must hold, or a line holds no
// value of its kind.
enum class RaceFileProblem { none, notRaceFile, corrupt, numberTooLarge };

struct RaceFileReading {
    RaceFileProblem problem = RaceFileProblem::none;
    RaceFileContents contents;
    // The blocks after the 200 that contents holds, which no race has room
    // for.
    std::size_t boatsLeftOut = 0;
};

// Reads the lines of a race file (without their line ends).
RaceFileReading parseRaceFile(const std::vector<std::string_view>& lines);
RaceFileReading parseRaceFile(const std::vector<std::string>& lines);
// Gives the boats of a race read from bytes the crossings of the line that
// follow its end-of-file mark, where no reader of the race itself looks.
void takeCrossings(std::string_view bytes, RaceFileContents& race);
// Splits bytes into lines as the file channel reads them: at LF, with a CR
// before it dropped; a last line without a line end counts; nothing after
// DOS's end-of-file byte (Ctrl+Z) is read. (The channel also refuses a line
// longer than longestLineRead, which is not looked at here.)
std::vector<std::string> splitLines(std::string_view bytes);
// The same lines as views into bytes, good while bytes are kept.
std::vector<std::string_view> splitLineViews(std::string_view bytes);

// What a race whose file has an empty race name line is called: a race
// file's race by the file's name; a race brought back from the recovery
// file keeps no name, since the file's name is not the race's.
enum class UnnamedRace { takesFileName, staysUnnamed };

// Puts what a file held into memory in place of the race before: the
// entries into competitors 1, 2, 3 and so on, the rest wholly blank, the
// order reset, and no finish left waiting on the finish line.
void applyRaceFile(const RaceFileContents& contents, UnnamedRace unnamed = UnnamedRace::takesFileName);

// A race file's text and its lines as views into it: the lines are good
// while the text is kept.
struct RaceFileLines {
    std::string text;
    std::vector<std::string_view> lines;
};

// Reads the file on the race-file channel, which is open for reading. A
// failing read has been reported; errorFlag tells.
void readChannelLines(RaceFileLines& file);

// Writes the race file under fileName, replacing a file of that name only
// once the new one is complete. True when it was written; the race then
// counts as saved.
bool saveRace(const std::string& fileName);

// Loads dataPath + raceFileName + raceFileExtension, telling the user of a
// missing or foreign file, and of boats beyond the 200 a race has room for.
// True when the race was loaded; it counts as saved unless boats were left
// out.
bool loadRace(UnnamedRace unnamed = UnnamedRace::takesFileName);

}  // namespace halvex
