// Scoring a race file from a script: the CSV export, the HTML page, the
// printed result list, the table for spreadsheets or the results page to
// publish, on standard output, without the terminal, so it works in a pipe
// and from cron.
#pragma once

#include <string>

namespace halvex {

// True for the words that choose one of these modes: --csv, --html,
// --results, --table, --page.
bool commandLineMode(const std::string& word);

// Loads the race file, scores it and writes the chosen output. Returns the
// exit status: 0 done, 1 the file could not be read (the reason on
// standard error), 2 nothing in the race to score.
int runCommandLine(const std::string& mode, const std::string& path);

// --entries: makes the race file racePath from the boats of a club's
// spreadsheet (a CSV export, files/entries_import.h): no times, the race
// details as a new race has them, and each PN the spreadsheet leaves out
// taken from the class table the program loads at start. Nothing is
// written when the spreadsheet is refused, or when a file already has the
// name racePath. Returns 0 written (with a note on standard error for each
// boat left without a PN), 1 not written (every reason on standard error),
// 2 the spreadsheet holds no boats.
int runEntries(const std::string& entriesPath, const std::string& racePath);

}  // namespace halvex
