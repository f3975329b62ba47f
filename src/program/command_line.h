// Scoring a race file from a script: the CSV export, the HTML page, the
// printed result list, the table for spreadsheets or the results page to
// publish, on standard output, without the terminal, so it works in a pipe
// and from cron; and the class table made from a published list.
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

// --classes: handicap.dat in the start directory made from a published
// list of Portsmouth numbers (LIST.tsv or LIST.csv), written as the program
// saves the table. Returns the exit status: 0 written (what the table holds
// otherwise than the list is told on standard error), 1 the list could not
// be read, a row of it is refused (each with its line number, on standard
// error; nothing is written) or the table could not be written.
int runClassList(const std::string& listPath);

// --entries: makes the race file racePath from the boats of a club's
// spreadsheet (a CSV export, files/entries_import.h): no times, the race
// details as a new race has them, and each PN the spreadsheet leaves out
// taken from the class table the program loads at start. Nothing is
// written when the spreadsheet is refused, or when a file already has the
// name racePath. Returns 0 written (with a note on standard error for each
// boat left without a PN), 1 not written (every reason on standard error),
// 2 the spreadsheet holds no boats.
int runEntries(const std::string& entriesPath, const std::string& racePath);

// Loads the race file into memory as these modes do, without the terminal
// (the series reads its races through here). Returns 0 when it is loaded,
// 1 when it cannot be read (the reason, naming the file, on standard
// error).
int loadRaceForCommandLine(const std::string& path);

}  // namespace halvex
