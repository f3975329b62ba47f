// The rules every result list follows: which lists a race has (one, or one
// for each fleet), which competitors are listed, in which order, and how
// their position, elapsed, corrected and difference texts read. The
// screen, the printout and the exports all list through here, so a tie or
// a result code looks the same in each.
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
    std::int16_t fleet = 0;       // the boat's fleet, when its line says it; else 0
    ListedText position;          // four characters: " ###", "=###" (a tie), or a blank and the code
    ListedText elapsedText;       // "hh:mm:ss", with "/laps" while laps count; "-" with a result code
    ListedText correctedText;     // "hh:mm:ss", or "-" when there is no corrected time
    ListedText differenceText;    // "+hh:mm:ss" behind the entry above, or "" when there is none
    bool resultCode = false;      // listed for its result code rather than a finish
};

// One result list of the race as the last results calculation left it:
// the race's only list, or one fleet's when the fleets are ranked apart.
// Each list has its own positions, ties and differences.
struct ResultList {
    std::int16_t fleet = 0;  // the fleet it ranks, headed by its name and start; 0 for the race's list
    // Each boat's line says its fleet: the fleets ranked together.
    bool fleetsShown = false;
    Flag lapCorrection = flagFalse;  // as lapCorrection, among the list's boats
    std::int16_t lastScored = 0;     // as lastScored, among the list's boats
    // Competitor numbers in display order, every record of the list's,
    // listed or not.
    std::vector<std::int16_t> boats;
};

// The race's lists: one, or one for each fleet in starting order when the
// fleets are ranked apart. A fleet with nothing to list is left out of
// every output.
std::vector<ResultList> resultLists();

// The list's listed entries in ranked order. lapsShown appends "/" and the
// laps to each elapsed time; in a fleet's own list only while the fleet's
// laps were corrected.
std::vector<ListedEntry> listedEntries(const ResultList& list, Flag lapsShown);
// Every list's entries, one list after another.
std::vector<ListedEntry> listedEntries(Flag lapsShown);

// A list with its listed entries.
struct ResultListing {
    ResultList list;
    std::vector<ListedEntry> entries;
};
// The race's lists with their entries, as listedEntries gives them; a
// fleet with no entry is left out.
std::vector<ResultListing> resultListings(Flag lapsShown);
// The count of their entries.
std::size_t entryCount(const std::vector<ResultListing>& listings);

// How the list's boats that sailed different laps were ranked, for its
// heading's "Laps: " ("as written", "same rating first", "lapped boats
// behind"; each fleet's in turn when the fleets ranked together differ);
// empty when its laps were not corrected and its fleets keep the default
// rule, so that such a list reads as it always has.
std::string lapRuleName(const ResultList& list);

// The start a fleet's heading gives, "hh:mm:ss"; "-" for a fleet without
// one.
std::string fleetStartText(int fleet);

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
// (which ends in '\n'): the first line, the crew and handicap line (with
// the boat's fleet under the elapsed time, when the entry says it), and a
// rule of 79 "-". A field whose column the line has already passed starts
// at that column on a new line.
void appendEntryLines(std::string& text, const ListedEntry& entry, const EntryColumns& columns,
                      std::string_view lineEnd);

}  // namespace halvex
