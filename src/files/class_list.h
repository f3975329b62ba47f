// A published list of Portsmouth numbers (the RYA's yearly list, or a
// club's own), tab-separated or CSV in UTF-8, read into the classes of the
// class table. Plain procedures over text: the file is read and the table
// written by the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/race_data.h"

namespace halvex {

// What is said of one line of the list, in UTF-8 for standard error.
struct ListRemark {
    int line;  // from 1; 0 for the list as a whole
    std::string text;
};

struct ClassListReading {
    // Each class once, in the list's order: its name as the table holds it
    // (code page 437, in capitals, at most 20 characters) and its number.
    std::vector<HandicapEntry> classes;
    // Rows that cannot go into the table; with any of them nothing may be
    // written.
    std::vector<ListRemark> refusals;
    // What the table holds otherwise than the list gives it (a name cut to
    // fit, a class given twice with one number): told, and the table is
    // made.
    std::vector<ListRemark> changes;
};

// The delimiter of a list: a comma for a name ending in .csv, a tab for
// .tsv or .tab (in any letter case); otherwise a tab when the first line
// that is not a note or blank holds one, else a comma.
char classListDelimiter(std::string_view fileName, std::string_view text);

// Reads a list. Lines starting with "#" are notes and blank lines are
// skipped; a Ctrl+Z ends the text. The first other line is a header when
// it names a class column (Class, Class Name, Boat Class) or a number column
// (PN, Number, Rating, Portsmouth Number, PY), in any letter case, and then
// it must name both; without a header the class is the first column and
// the number the second. Each row is one class whose number is a whole
// number from 600 to 1800; at least one class and at most maxClasses.
ClassListReading readClassList(std::string_view text, char delimiter);

}  // namespace halvex
