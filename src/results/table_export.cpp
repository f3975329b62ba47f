// The table export.
#include "results/table_export.h"

#include <cstdint>
#include <set>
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
std::string tableTime(std::int32_t seconds) {
    return std::to_string(seconds / 3600) + ":" + twoDigits(static_cast<std::int16_t>(seconds / 60 % 60)) + ":" +
           twoDigits(static_cast<std::int16_t>(seconds % 60));
}

std::string textCell(std::string_view stored) { return csvTextField(trimBlanks(stored)); }

// The cells that say what the boat did: its rank, and its times when it
// has them.
struct Outcome {
    std::string rank;
    bool timed = false;      // no result code: the finish and elapsed time stand
    bool corrected = false;  // scored: the corrected time stands
};

std::string tableLine(const Competitor& c, const Outcome& outcome) {
    const bool finished = outcome.timed && c.finishTime > 0;
    return csvRecord({outcome.rank, textCell(c.helm.stored()), textCell(c.crew.stored()),
                      textCell(c.sailNo.stored()), textCell(c.boatClass.stored()),
                      c.handicap != 0 ? std::to_string(c.handicap) : "", lapCorrection ? std::to_string(c.laps) : "",
                      finished ? tableTime(c.finishTime) : "",
                      finished && c.elapsedTime > 0 ? tableTime(c.elapsedTime) : "",
                      outcome.corrected ? tableTime(c.correctedTime) : "", textCell(c.resultCode.stored())});
}

}  // namespace

std::string tableText() {
    std::string text = csvRecord(header);
    std::set<std::int16_t> listed;
    std::string rankAbove;
    for (const ListedEntry& entry : listedEntries(flagFalse)) {
        listed.insert(entry.competitor);
        Outcome outcome{"", !entry.resultCode, entry.correctedText != "-"};
        if (outcome.corrected) {
            // "=" marks a tie with the boat above, which holds the rank.
            if (entry.position.front() != '=') rankAbove = trimBlanks(entry.position);
            outcome.rank = rankAbove;
        }
        text += tableLine(competitors[entry.competitor], outcome);
    }
    for (std::int16_t number = 1; number <= maxCompetitors; ++number) {
        const Competitor& c = competitors[number];
        if (enteredCompetitor(c) && listed.count(number) == 0) text += tableLine(c, Outcome{"", true, false});
    }
    return text;
}

}  // namespace halvex
