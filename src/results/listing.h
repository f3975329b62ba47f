// The rules every result list follows: which competitors are listed, in
// which order, and how their position, elapsed, corrected and difference
// texts read. The screen, the printout and the HTML export all list through
// here, so a tie or a result code looks the same in each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/race_data.h"

namespace halvex {

struct ListedEntry {
    std::int16_t competitor;     // its number in the competitor table
    std::string position;        // four characters: " ###", "=###" (a tie), or a blank and the code
    std::string elapsedText;     // "hh:mm:ss", with "/laps" while laps count; "-" with a result code
    std::string correctedText;   // "hh:mm:ss", or "-" when there is no corrected time
    std::string differenceText;  // "+hh:mm:ss" behind the entry above, or "" when there is none
    bool resultCode;             // listed for its result code rather than a finish
};

// The listed entries in ranked order, from the display order as the last
// results calculation left it. lapsShown appends "/" and the laps to each
// elapsed time.
std::vector<ListedEntry> listedEntries(Flag lapsShown);

// Where one listing puts the fields of an entry's first line (1-based
// columns); helm, crew and handicap stand in the same columns everywhere.
struct EntryColumns {
    int sailNo;
    int boatClass;
    int elapsed;
    int corrected;
    int difference;
    const char* noDifference;  // what the difference column shows when empty
};

// The lines of one entry: the first line, the crew and handicap line, and a
// rule of 79 "-". A field whose column the line has already passed starts
// at that column on a new line.
std::vector<std::string> entryLines(const ListedEntry& entry, const EntryColumns& columns);

}  // namespace halvex
