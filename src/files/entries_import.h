// The boats from a club's spreadsheet: a CSV list of boats whose first line
// names its columns, read into competitors for a new race file, or refused
// with every problem and its line, so that the officer can put the
// spreadsheet right before the race rather than fix the race file after.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/race_data.h"

namespace halvex {

// One boat of the spreadsheet: its helm, crew, sail number, class, PN (0
// when the spreadsheet gives none) and the fleet it is put in (0 for the
// race's one fleet), nothing else of the record set.
struct ImportedBoat {
    int line;  // where its row starts in the spreadsheet, from 1
    Competitor entry;
};

// What is wrong with the spreadsheet, and where; line 0 for the whole text.
struct EntriesProblem {
    int line;
    std::string text;  // UTF-8
};

struct EntriesReading {
    std::vector<ImportedBoat> boats;
    // The fleets the boats are put in, numbered from 1 in the order the
    // spreadsheet first names them, as it first spells them (code page
    // 437); none when it names none.
    std::vector<std::string> fleetNames;
    std::vector<EntriesProblem> problems;  // none: the boats can be written
};

// Reads the text of a spreadsheet's CSV export (UTF-8 or plain ASCII, with
// or without a byte order mark, any line ends, values quoted as RFC 4180
// has them). The first line that is not blank names the columns; each is
// known by its name in capitals with its blanks removed: HELM or HELMNAME,
// CREW or CREWNAME, SAILNO or SAILNUMBER, CLASS, PN or RATING, FLEET. HELM
// and one of SAILNO or CLASS must be there; any other column is left
// unread. The names of the FLEET column, compared as class names are, are
// the race's fleets; once a row names one, every boat must. Values
// are taken without the blanks around them, and a text that begins with
// "'" and then "=", "+", "-" or "@" without that "'" (the guard a CSV export
// puts before a text a spreadsheet would run as a formula). Rows with
// nothing in them are skipped. Refused, each with its line: a character
// code page 437 lacks or bytes that are not UTF-8, a control character (a
// line break inside quotes, a tab), a text wider than the race file holds,
// a PN that is not a whole number from 600 to 1800, a row that names no
// boat or holds more values than the header names columns, a boat past
// the 200 a race holds, a fleet past the 6 it holds, and a boat without a
// fleet among boats with one.
EntriesReading readEntries(std::string_view text);

// The most problems told one by one; the rest are counted.
constexpr std::size_t mostProblemsTold = 20;

// The problems as lines to tell ("line 7: ..."), at most mostProblemsTold
// of them and then one that counts the rest.
std::vector<std::string> problemLines(const std::vector<EntriesProblem>& problems);

// True when some boat has a class but no PN, so the class table is needed.
bool classTableNeeded(const EntriesReading& reading);

// Gives each boat without a PN the handicap of its class in the class
// table, as the competitor editor does when its Class field is left.
// Returns a note for each boat whose class the table lacks (or gives no
// number): its PN stays empty, for the officer to type.
std::vector<EntriesProblem> handicapsFromClassTable(EntriesReading& reading);

// Makes the race in memory a new race of the boats: competitors 1, 2, 3
// and so on in the spreadsheet's order, no times, and the race details as
// a new race has them (no name, date or officer, the default start time);
// the fleets it names, if any, in their order, none yet started but the
// first, which has the default start time as the race's one fleet has.
void startRaceOfBoats(const EntriesReading& reading);

}  // namespace halvex
