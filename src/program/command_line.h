// Scoring a race file from a script: the CSV export, the HTML page, the
// printed result list, the table for spreadsheets or the results page to
// publish, on standard output, without the terminal, so it works in a pipe
// and from cron; and what every command-line mode shares.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace halvex {

// Loads the race file, scores it and writes the chosen output. Returns the
// exit status: 0 done, 1 the file could not be read or holds more boats
// than a race has room for (the reason on standard error), 2 nothing in
// the race to score.
int runCommandLine(const std::string& mode, const std::string& path);

// Loads the race file into memory as these modes do, without the terminal
// (the series reads its races through here). Returns 0 when it is loaded,
// 1 when it cannot be read (the reason, naming the file, on standard
// error).
int loadRaceForCommandLine(const std::string& path);

// A failure the error trap raised while a mode ran: its error number.
struct ModeFailure {
    int number;
};

// One line on standard error, "halvex: PATH:" and what a box or row 25
// would say: its title and message, the blanks that widen a box left out.
// Control characters and bytes that are not UTF-8 come out as "?".
// Returns 1, the exit status of a failure.
int tell(const std::string& path, const std::vector<std::string>& lines);

// A file that could not be opened or read, in the program's own words.
int tellReadFailure(const std::string& path, int number);

// Reads a list a mode is given (a spreadsheet, a class list) whole, by
// its exact name. False, with the reason told: the trap's words for a file
// that cannot be opened or read, notAList for one that is no regular file
// or is larger than any list the program reads.
bool readListFile(const std::string& path, std::string& text, const std::string& notAList);

// Runs a mode's work with the error trap's failures thrown as ModeFailure;
// one the work does not catch itself is told naming `named`. Returns the
// work's exit status, or 1.
int withFailuresTold(const std::string& named, const std::function<int()>& work);

}  // namespace halvex
