// The comma-delimited export of the scored race, one line per ranked
// competitor, for spreadsheets and other results programs.
#pragma once

#include <string>

namespace halvex {

// The lines of the export for the race as the last results calculation
// left it: twelve columns, or ten in star mode. When the fleets are ranked
// apart, each fleet's lines come after a line of its name and start, each
// fleet with its own positions; when they are ranked together, each line
// ends with a column of the boat's fleet. A value holding a comma or
// a double quote is quoted, so every line keeps its columns, and a text a
// spreadsheet would run as a formula has a "'" before it.
std::string csvText();

// Writes the export under fileName, as the File menu's Export Results CSV
// does, replacing a file of that name only once the new one is complete.
// True when it was written; a failure has been reported.
bool exportCsv(const std::string& fileName);

}  // namespace halvex
