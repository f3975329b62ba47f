// --entries: a new race file of the boats in a club's spreadsheet, without
// the terminal.
#include "program/entries_mode.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "entry/handicaps.h"
#include "errors/error_trap.h"
#include "errors/notice.h"
#include "files/entries_import.h"
#include "files/race_file.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "program/command_line.h"

namespace halvex {

namespace {

// The class table as the program loads it at start. Without one, no class
// is found: that is said, and the boats keep an empty PN. False, with the
// reason told, when the table cannot be read.
bool loadClassTable() {
    handicapTable = {};
    try {
        // A class read without its number gives its boats no PN, as a
        // class the table lacks does.
        if (const HandicapsRead read = loadHandicaps(); read.cutOff) {
            tell(read.file, noticeText(cutOffTableNotice(read)));
        }
    } catch (const ModeFailure& failure) {
        closeChannel();
        if (failure.number != errorFileNotFound) {
            tell(handicapFileName, errorReport(failure.number));
            return false;
        }
        tell(handicapFileName, {"Handicap file not found", "Unable to load handicap data"});
    }
    return true;
}

int makeRaceFile(const std::string& entriesPath, const std::string& racePath) {
    std::string text;
    if (!readListFile(entriesPath, text, "Not a list of boats: only a regular file of at most 512 KB is read"))
        return 1;
    EntriesReading reading = readEntries(text);
    if (!reading.problems.empty()) {
        for (const std::string& line : problemLines(reading.problems)) tell(entriesPath, {line});
        const std::size_t count = reading.problems.size();
        return tell(racePath, {"not written: " + entriesPath + " has " + std::to_string(count) + " problem" +
                               (count == 1 ? "" : "s")});
    }
    if (reading.boats.empty()) {
        tell(entriesPath, {"holds no boats; " + racePath + " is not written"});
        return 2;
    }
    if (classTableNeeded(reading) && !loadClassTable()) return 1;
    const std::vector<EntriesProblem> notes = handicapsFromClassTable(reading);
    startRaceOfBoats(reading);
    if (const int failure = createNewFile(racePath, raceFileText()); failure != 0) {
        if (failure == EEXIST) return tell(racePath, {"already exists and is left as it is: name a new race file"});
        // A name that cannot be made is a folder that is not there.
        return tell(racePath, errorReport(errorNumberForErrno(failure == ENOENT ? ENOTDIR : failure)));
    }
    for (const std::string& line : problemLines(notes)) tell(entriesPath, {line});
    return 0;
}

}  // namespace

int runEntries(const std::string& entriesPath, const std::string& racePath) {
    if (entriesPath.empty() || racePath.empty()) {
        std::fprintf(stderr,
                     "halvex: --entries needs the spreadsheet to read and the race file to make, for example: "
                     "halvex --entries ENTRIES.csv NEW.HVX\n");
        return 1;
    }
    return withFailuresTold(racePath, [&] { return makeRaceFile(entriesPath, racePath); });
}

}  // namespace halvex
