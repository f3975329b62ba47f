// The table export.
#include "results/table_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/delimited.h"
#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"
#include "results/calculate.h"
#include "results/listing.h"

namespace halvex {

namespace {

// True when a list names how its laps were ranked: the table then has a
// last column of each boat's list's lap rule.
bool lapRulesNamed(const std::vector<ResultList>& lists) {
    for (const ResultList& list : lists) {
        if (!lapRuleName(list).empty()) return true;
    }
    return false;
}

// The header line; a race of fleets has a column of each boat's fleet.
std::string headerLine(bool lapRules) {
    std::vector<std::string> header = {"Rank", "Helm",   "Crew",    "SailNo",    "Class", "PN",
                                       "Laps", "Finish", "Elapsed", "Corrected", "Code"};
    if (raceHasFleets()) header.emplace_back("Fleet");
    if (lapRules) header.emplace_back("Lap rule");
    return csvRecord(header);
}

// Hours without a leading zero, as spreadsheets write a duration or a time
// of day and read one back.
void appendTableTime(std::string& out, std::int32_t seconds) {
    appendDecimal(out, seconds / 3600);
    out += ':';
    appendTwoDigits(out, static_cast<std::int16_t>(seconds / 60 % 60));
    out += ':';
    appendTwoDigits(out, static_cast<std::int16_t>(seconds % 60));
}

void appendTextCell(std::string& out, std::string_view stored) { appendCsvTextField(out, blanksSkipped(stored)); }

// The cells that say what the boat did: its rank, and its times when it
// has them.
struct Outcome {
    std::string_view rank;
    bool timed = false;      // no result code: the finish and elapsed time stand
    bool corrected = false;  // scored: the corrected time stands
};

// The line's cells stand between commas; the line ends with CRLF. Laps are
// given while they count in the boat's list.
void appendTableLine(std::string& out, const Competitor& c, const Outcome& outcome, Flag lapCorrection,
                     const std::string* lapRule) {
    const bool finished = outcome.timed && c.finishTime > 0;
    out += outcome.rank;
    for (std::string_view text : {c.helm.stored(), c.crew.stored(), c.sailNo.stored(), c.boatClass.stored()}) {
        out += ',';
        appendTextCell(out, text);
    }
    out += ',';
    if (c.handicap != 0) appendDecimal(out, c.handicap);
    out += ',';
    if (lapCorrection) appendDecimal(out, outcome.corrected ? lapsScoredOn(c) : boatLaps(c));
    out += ',';
    if (finished) appendTableTime(out, c.finishTime);
    out += ',';
    if (finished && c.elapsedTime > 0) appendTableTime(out, c.elapsedTime);
    out += ',';
    if (outcome.corrected) appendTableTime(out, c.correctedTime);
    out += ',';
    appendTextCell(out, c.resultCode.stored());
    if (raceHasFleets()) {
        out += ',';
        appendCsvTextField(out, fleetName(fleetOf(c)));
    }
    if (lapRule != nullptr) {
        out += ',';
        appendCsvTextField(out, *lapRule);
    }
    out += "\r\n";
}

// The lines of one list: its listed boats in its order, then its other
// entered boats in competitor order.
void appendList(std::string& text, const ResultList& list, bool lapRules) {
    const std::string lapRuleText = lapRuleName(list);
    const std::string* lapRule = lapRules ? &lapRuleText : nullptr;
    std::array<bool, maxCompetitors + 1> listed{};
    std::string_view rankAbove;
    const std::vector<ListedEntry> entries = listedEntries(list, flagFalse);
    for (const ListedEntry& entry : entries) {
        listed[static_cast<std::size_t>(entry.competitor)] = true;
        Outcome outcome{"", !entry.resultCode, entry.correctedText.view() != "-"};
        if (outcome.corrected) {
            // "=" marks a tie with the boat above, which holds the rank.
            if (entry.position.view().front() != '=') rankAbove = blanksSkipped(entry.position.view());
            outcome.rank = rankAbove;
        }
        appendTableLine(text, competitors[entry.competitor], outcome, list.lapCorrection, lapRule);
    }
    std::vector<std::int16_t> numbers = list.boats;
    std::sort(numbers.begin(), numbers.end());
    for (const std::int16_t number : numbers) {
        const Competitor& c = competitors[number];
        if (enteredCompetitor(c) && !listed[static_cast<std::size_t>(number)]) {
            appendTableLine(text, c, Outcome{"", true, false}, list.lapCorrection, lapRule);
        }
    }
}

}  // namespace

std::string tableText() {
    const std::vector<ResultList> lists = resultLists();
    const bool lapRules = lapRulesNamed(lists);
    std::string text = headerLine(lapRules);
    // A line of about a hundred characters a boat.
    text.reserve(text.size() + maxCompetitors * 128);
    for (const ResultList& list : lists) appendList(text, list, lapRules);
    return text;
}

bool tableListsBoats() { return tableText().size() > headerLine(lapRulesNamed(resultLists())).size(); }

}  // namespace halvex
