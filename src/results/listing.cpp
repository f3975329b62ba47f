// The listing rules shared by the result lists.
#include "results/listing.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/race_data.h"
#include "core/time_values.h"
#include "results/calculate.h"

namespace halvex {

namespace {

// A boat without a result code needs a positive elapsed time, so one whose finish is at or before
// its start gets no entry and no position.
bool listed(const Competitor& c) { return c.elapsedTime > 0 || !c.resultCode.blank(); }

// Cuts the part to the room left in the fixed buffer, so an overlong text loses its end instead of
// running past the array. A full text takes nothing more.
void put(ListedText& text, std::string_view part) {
    part = part.substr(0, text.chars.size() - text.size);
    std::copy(part.begin(), part.end(), text.chars.begin() + text.size);
    text.size = static_cast<std::uint8_t>(text.size + part.size());
}

void putTime(ListedText& text, float seconds) {
    char time[longestTimeText];
    put(text, std::string_view(time, static_cast<std::size_t>(putFormattedTime(time, seconds) - time)));
}

// Right-aligns by putting blanks in front: 7 in width 3 becomes two blanks and "7". The blanks
// come from a literal of three, so a width above 3 would not be filled. Width 0 adds none.
void putNumber(ListedText& text, std::int16_t n, std::size_t width) {
    char digits[8];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const auto size = static_cast<std::size_t>(end - digits);
    if (size < width) put(text, std::string_view("   ").substr(0, width - size));
    put(text, std::string_view(digits, size));
}

ListedText elapsedText(const Competitor& c, Flag lapsShown) {
    ListedText text = listedTime(static_cast<float>(c.elapsedTime));
    if (lapsShown) {
        put(text, "/");
        putNumber(text, lapsScoredOn(c), 0);
    }
    return text;
}

// The text of an entry's lines as they are written: where the current line
// began, for the columns.
struct EntryText {
    std::string& text;
    // An offset rather than a pointer, as appending may move the string's storage.
    std::size_t lineStart;
    std::string_view lineEnd;
};

void endLine(EntryText& entry) {
    entry.text += entry.lineEnd;
    entry.lineStart = entry.text.size();
}

// Blanks up to the column, or onto a new line when the line has passed it.
void tabTo(EntryText& entry, int column) {
    // Columns count from 1, and the cursor is where the next character would go. After four
    // characters it is 5, so column 6 needs one blank; after six it is 7, so column 6 is reached
    // on a new line behind five blanks.
    auto cursor = static_cast<int>(entry.text.size() - entry.lineStart) + 1;
    if (cursor > column) {
        endLine(entry);
        cursor = 1;
    }
    entry.text.append(static_cast<std::size_t>(column - cursor), ' ');
}

void putAt(EntryText& entry, int column, std::string_view field) {
    tabTo(entry, column);
    appendPrintableText(entry.text, field);
}

}  // namespace

ListedText listedTime(float seconds) {
    ListedText text;
    putTime(text, seconds);
    return text;
}

ListedText listedWord(std::string_view word) {
    ListedText text;
    put(text, word);
    return text;
}

std::vector<ResultList> resultLists() {
    if (!fleetsRankedApart()) {
        // Fleet 0 marks the list of the whole race; the fleets themselves count from 1.
        ResultList list{0, raceHasFleets(), lapCorrection, lastScored, {}};
        // Positions in the display order start at 1, so element 0 is left out.
        list.boats.assign(order.begin() + 1, order.end());
        return {list};
    }
    std::vector<ResultList> lists;
    for (std::int16_t k = 1; k <= fleetCount; ++k) {
        lists.push_back({k, false, fleetLapCorrection[k], fleetLastScored[k], {}});
    }
    for (int k = 1; k <= maxCompetitors; ++k) {
        // Fleet k's list is at index k - 1, which requires fleetOf to give 1 to fleetCount for
        // every competitor. Walking the order from its start keeps each fleet's boats in their
        // ranked sequence.
        lists[static_cast<std::size_t>(fleetOf(competitors[order[k]]) - 1)].boats.push_back(order[k]);
    }
    return lists;
}

std::vector<ListedEntry> listedEntries(const ResultList& list, Flag lapsShown) {
    // A fleet's list drops the laps when they did not count in its scoring; the whole race's list
    // follows the caller's choice.
    if (list.fleet != 0 && !list.lapCorrection) lapsShown = flagFalse;
    std::vector<ListedEntry> entries;
    entries.reserve(list.boats.size());
    std::int16_t pos = 1;
    float previousCorrected = 0.0f;
    for (const std::int16_t number : list.boats) {
        const Competitor& c = competitors[number];
        if (!listed(c)) continue;
        ListedEntry& entry = entries.emplace_back();
        entry.competitor = number;
        if (list.fleetsShown) entry.fleet = fleetOf(c);
        // Decided by the corrected time the scoring left, not by the code field. Such a boat shows
        // "-" for both times, while an unscored one keeps its elapsed time.
        entry.resultCode = c.correctedTime == resultCodeTime;
        const bool noCorrected = entry.resultCode || c.correctedTime == unscoredTime;
        entry.elapsedText = entry.resultCode ? listedWord("-") : elapsedText(c, lapsShown);
        entry.correctedText = noCorrected ? listedWord("-") : listedTime(static_cast<float>(c.correctedTime));
        float diff = 0.0f;
        const bool compared = pos > 1 && !noCorrected;
        // The difference is to the entry directly above, not to the winner. Corrected times of
        // 3600, 3600 and 3660 give no difference, none, then "+" with the time for 60 seconds.
        if (compared) diff = static_cast<float>(c.correctedTime) - previousCorrected;
        if (compared && diff > 0.0f) {
            put(entry.differenceText, "+");
            putTime(entry.differenceText, diff);
        }
        if (noCorrected) {
            // The HTML export removes this first character when the corrected text is "-", so the
            // blank has to stay in front of the code.
            put(entry.position, " ");
            put(entry.position, printableText(c.resultCode.stored()));
        } else {
            // A tie is marked but still takes the next number: two boats level at the top show 1
            // and "=" with 2. Whole seconds are exact in a float up to 16,777,216, so comparing
            // with zero finds ties reliably.
            put(entry.position, compared && diff == 0.0f ? "=" : " ");
            putNumber(entry.position, pos, 3);
        }
        previousCorrected = static_cast<float>(c.correctedTime);
        // Counts every listed boat, including those that show a code instead of their number.
        ++pos;
    }
    return entries;
}

std::vector<ListedEntry> listedEntries(Flag lapsShown) {
    const std::vector<ResultList> lists = resultLists();
    if (lists.size() == 1) return listedEntries(lists.front(), lapsShown);
    std::vector<ListedEntry> entries;
    for (const ResultList& list : lists) {
        // Each list is numbered and compared by itself, so positions start again at 1 and a
        // fleet's first boat has no difference to the previous fleet's last.
        const std::vector<ListedEntry> listed = listedEntries(list, lapsShown);
        entries.insert(entries.end(), listed.begin(), listed.end());
    }
    return entries;
}

std::vector<ResultListing> resultListings(Flag lapsShown) {
    std::vector<ResultListing> listings;
    for (ResultList& list : resultLists()) {
        std::vector<ListedEntry> entries = listedEntries(list, lapsShown);
        // A fleet with nothing to show is dropped, but the whole race's list stays even when
        // empty, so its heading can still be written.
        if (list.fleet != 0 && entries.empty()) continue;
        // The list is moved from here, so its entries must be made and its fleet tested before
        // this.
        listings.push_back({std::move(list), std::move(entries)});
    }
    return listings;
}

std::size_t entryCount(const std::vector<ResultListing>& listings) {
    std::size_t count = 0;
    for (const ResultListing& listing : listings) count += listing.entries.size();
    return count;
}

namespace {

const char* lapRuleWords(LapRule rule) {
    switch (rule) {
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        case LapRule::asWritten: break;
        case LapRule::sameRating: return "same rating first";
        case LapRule::lappedBehind: return "lapped boats behind";
    }
    return "as written";
}

}  // namespace

// Empty when laps made no correction and every fleet concerned is as written; callers then leave
// the rule out. One shared rule is given once, while differing rules are given fleet by fleet,
// separated by commas.
std::string lapRuleName(const ResultList& list) {
    const int first = list.fleet != 0 ? list.fleet : 1;
    const int last = list.fleet != 0 ? list.fleet : fleetCount;
    bool named = list.lapCorrection != flagFalse;
    bool oneRule = true;
    for (int k = first; k <= last; ++k) {
        named = named || fleets[k].lapRule != LapRule::asWritten;
        oneRule = oneRule && fleets[k].lapRule == fleets[first].lapRule;
    }
    if (!named) return "";
    // With no fleets the loop above does not run and first is still 1, so element 1 of fleets has
    // to be readable even then.
    if (oneRule) return lapRuleWords(fleets[first].lapRule);
    std::string name;
    for (int k = first; k <= last; ++k) {
        name += (k > first ? ", " : "") + fleetName(k) + " " + lapRuleWords(fleets[k].lapRule);
    }
    return name;
}

std::string fleetStartText(int fleet) {
    const float start = fleets[fleet].startTime;
    // A start of exactly 0 counts as none and shows a dash.
    return start == 0.0f ? std::string("-") : formatTime(start);
}

void appendEntryLines(std::string& text, const ListedEntry& entry, const EntryColumns& columns,
                      std::string_view lineEnd) {
    const Competitor& c = competitors[entry.competitor];
    // Columns are measured from the end of the text already there, so the caller should have
    // finished its last line.
    EntryText lines{text, text.size(), lineEnd};
    text += entry.position.view();
    putAt(lines, 6, c.helm.stored());
    putAt(lines, columns.sailNo, c.sailNo.stored());
    // Only the first ten characters of the class are written, which limits how far it can push the
    // next columns.
    putAt(lines, columns.boatClass, c.boatClass.stored().substr(0, 10));
    putAt(lines, columns.elapsed, entry.elapsedText.view());
    putAt(lines, columns.corrected, entry.correctedText.view());
    const std::string_view difference =
        entry.differenceText.size == 0 ? std::string_view(columns.noDifference) : entry.differenceText.view();
    // A layout whose noDifference is empty writes nothing here, not even the blanks up to the
    // column.
    if (!difference.empty()) putAt(lines, columns.difference, difference);
    // Column 6 already lies behind the cursor after the times, so tabTo puts the crew on a second
    // line under the helm.
    if (!c.crew.blank()) putAt(lines, 6, c.crew.stored());
    // Shares the crew's line unless the crew's name runs past column 39, which moves the handicap
    // to another line.
    tabTo(lines, 40);
    appendNumberForm(text, c.handicap);
    if (entry.fleet != 0) putAt(lines, columns.elapsed, fleetName(entry.fleet));
    endLine(lines);
    text.append(79, '-');
    endLine(lines);
}

}  // namespace halvex
