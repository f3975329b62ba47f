// The command line's --entries mode.
#pragma once

#include <string>

namespace halvex {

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
