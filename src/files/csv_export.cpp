// The CSV export.
#include "files/csv_export.h"

#include <string_view>
#include <vector>

#include "core/delimited.h"
#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"

namespace halvex {

namespace {

// As it is, unless it holds a comma or a double quote: then in double
// quotes, with each double quote inside doubled.
std::string csvValue(std::string_view field) {
    const std::string text = printableText(field);
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

// A finish before the start leaves a negative elapsed time, which has no
// time of day to show.
std::string timeText(std::int32_t seconds) { return seconds < 0 ? "-" : formatTime(static_cast<float>(seconds)); }

// A finisher that could not be scored has no position and no corrected
// time, like a boat with a result code on the result list.
std::string plainLine(const Competitor& c, const std::string& position, bool scored) {
    return csvRecord({position, csvValue(trimTrailingBlanks(c.helm.stored())),
                   csvValue(trimTrailingBlanks(c.crew.stored())),
                   csvValue(trimTrailingBlanks(c.sailNo.stored())),
                   csvValue(trimTrailingBlanks(c.boatClass.stored())), numberForm(c.handicap),
                   numberForm(c.elapsedTime), scored ? numberForm(c.correctedTime) : "-", timeText(c.elapsedTime),
                   scored ? timeText(c.correctedTime) : "-", numberForm(c.laps), csvValue(c.resultCode.stored())});
}

std::string starLine(const Competitor& c, const std::string& position, bool scored) {
    const bool error = c.correctedTime < 0 || c.correctedTime == 32767;
    const std::string correctedNumber = !scored ? "-" : error ? "ERROR" : numberForm(c.correctedTime);
    const std::string correctedTime = !scored ? "-" : error ? "ERROR" : timeText(c.correctedTime);
    return csvRecord({position, csvValue(c.helm.stored()), csvValue(c.crew.stored()), csvValue(c.sailNo.stored()),
                   csvValue(c.boatClass.stored()), numberForm(c.handicap), numberForm(c.elapsedTime),
                   correctedNumber, correctedTime, timeText(c.elapsedTime)});
}

}  // namespace

std::string csvText() {
    std::string text;
    int position = 1;
    for (int k = 1; k <= lastScored; ++k) {
        const Competitor& c = competitors[order[k]];
        if (!enteredCompetitor(c)) continue;
        // A boat still out has no place in the finishing order, only the
        // corrected time the calculation left her (0, or a stale one).
        if (c.finishTime == 0 && c.resultCode.blank()) continue;
        const bool scored = c.correctedTime != unscoredTime;
        std::string positionText;
        if (scored) {
            positionText = starMode ? " " + std::to_string(position) : std::to_string(position);
            ++position;
        }
        text += starMode ? starLine(c, positionText, scored) : plainLine(c, positionText, scored);
    }
    return text;
}

}  // namespace halvex
