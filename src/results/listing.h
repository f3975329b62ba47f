// The rules every result list follows: which competitors are listed, in
// which order, and how their position, elapsed, corrected and difference
// texts read. The screen, the printout and the exports all list through
// here, so a tie or a result code looks the same in each.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/race_data.h"
#include "core/time_values.h"

namespace halvex {

// A short text of a listed entry, held in the entry itself: a list of 200
// boats is written several times over and makes no text of its own. The
// longest is an elapsed time with "/" and its laps (16 bits).
struct ListedText {
    std::array<char, longestTimeText + 7> chars{};
    std::uint8_t size = 0;
    std::string_view view() const { return {chars.data(), size}; }
};

// A time as the list shows it, "hh:mm:ss"; a word such as "-".
ListedText listedTime(float seconds);
ListedText listedWord(std::string_view word);

struct ListedEntry {
    std::int16_t competitor = 0;  // its number in the competitor table
    ListedText position;          // four characters: " ###", "=###" (a tie), or a blank and the code
    ListedText elapsedText;       // "hh:mm:ss", with "/laps" while laps count; "-" with a result code
    ListedText correctedText;     // "hh:mm:ss", or "-" when there is no corrected time
    ListedText differenceText;    // "+hh:mm:ss" behind the entry above, or "" when there is none
    bool resultCode = false;      // listed for its result code rather than a finish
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

// The lines of one entry added to the end of text, each ended with lineEnd
// (which ends in '\n'): the first line, the crew and handicap line, and a
// rule of 79 "-". A field whose column the line has already passed starts
// at that column on a new line.
void appendEntryLines(std::string& text, const ListedEntry& entry, const EntryColumns& columns,
                      std::string_view lineEnd);

}  // namespace halvex
