// The table export.
#include "results/table_export.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/delimited.h"
#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"
#include "results/listing.h"

namespace halvex {

namespace {

const std::vector<std::string> header = {"Rank", "Helm",   "Crew",    "SailNo",    "Class", "PN",
                                         "Laps", "Finish", "Elapsed", "Corrected", "Code"};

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

// The line's cells stand between commas; the line ends with CRLF.
void appendTableLine(std::string& out, const Competitor& c, const Outcome& outcome) {
    const bool finished = outcome.timed && c.finishTime > 0;
    out += outcome.rank;
    for (std::string_view text : {c.helm.stored(), c.crew.stored(), c.sailNo.stored(), c.boatClass.stored()}) {
        out += ',';
        appendTextCell(out, text);
    }
    out += ',';
    if (c.handicap != 0) appendDecimal(out, c.handicap);
    out += ',';
    if (lapCorrection) appendDecimal(out, c.laps);
    out += ',';
    if (finished) appendTableTime(out, c.finishTime);
    out += ',';
    if (finished && c.elapsedTime > 0) appendTableTime(out, c.elapsedTime);
    out += ',';
    if (outcome.corrected) appendTableTime(out, c.correctedTime);
    out += ',';
    appendTextCell(out, c.resultCode.stored());
    out += "\r\n";
}

}  // namespace

std::string tableText() {
    std::string text = csvRecord(header);
    // A line of about a hundred characters a boat.
    text.reserve(text.size() + maxCompetitors * 128);
    std::array<bool, maxCompetitors + 1> listed{};
    std::string_view rankAbove;
    const std::vector<ListedEntry> entries = listedEntries(flagFalse);
    for (const ListedEntry& entry : entries) {
        listed[static_cast<std::size_t>(entry.competitor)] = true;
        Outcome outcome{"", !entry.resultCode, entry.correctedText.view() != "-"};
        if (outcome.corrected) {
            // "=" marks a tie with the boat above, which holds the rank.
            if (entry.position.view().front() != '=') rankAbove = blanksSkipped(entry.position.view());
            outcome.rank = rankAbove;
        }
        appendTableLine(text, competitors[entry.competitor], outcome);
    }
    for (std::int16_t number = 1; number <= maxCompetitors; ++number) {
        const Competitor& c = competitors[number];
        if (enteredCompetitor(c) && !listed[static_cast<std::size_t>(number)]) {
            appendTableLine(text, c, Outcome{"", true, false});
        }
    }
    return text;
}

bool tableListsBoats() { return tableText().size() > csvRecord(header).size(); }

}  // namespace halvex
