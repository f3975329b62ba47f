// The CSV export. Each line is written straight into the export's text:
// 200 boats of eleven values would otherwise make a text of each value.
#include "results/csv_export.h"

#include <initializer_list>
#include <string_view>

#include "core/delimited.h"
#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"
#include "errors/output_file.h"
#include "results/calculate.h"
#include "results/listing.h"

namespace halvex {

namespace {

// A text of the boat's as the race file holds its bytes, quoted and
// guarded as every CSV of the program's is.
void appendValue(std::string& out, std::string_view field) {
    appendCsvTextField(out, field, CsvCharacters::codePage437);
}

void appendSeconds(std::string& out, std::int32_t seconds) { appendNumberForm(out, seconds); }

// A finish before the start leaves a negative elapsed time, which has no
// time of day to show.
void appendTime(std::string& out, std::int32_t seconds) {
    if (seconds < 0) {
        out += '-';
    } else {
        appendFormattedTime(out, static_cast<float>(seconds));
    }
}

// The corrected time in one of its forms: "-" for a boat that is not
// scored, "ERROR" for a star race's time out of range.
void appendCorrected(std::string& out, const Competitor& c, bool scored, bool error,
                     void (*form)(std::string&, std::int32_t)) {
    if (!scored) {
        out += '-';
    } else if (error) {
        out += "ERROR";
    } else {
        form(out, c.correctedTime);
    }
}

// The values of a line stand between commas; the line ends with CRLF.
void comma(std::string& out) { out += ','; }
void endLine(std::string& out) { out += "\r\n"; }

// What both forms of line begin with: the position, the boat's names
// (without the blanks that pad them, or as they are stored), handicap and
// elapsed seconds, each followed by its comma.
void appendBoat(std::string& out, const Competitor& c, const std::string& position, bool trimmed) {
    out += position;
    comma(out);
    for (std::string_view name : {c.helm.stored(), c.crew.stored(), c.sailNo.stored(), c.boatClass.stored()}) {
        appendValue(out, trimmed ? trailingBlanksSkipped(name) : name);
        comma(out);
    }
    appendNumberForm(out, c.handicap);
    comma(out);
    appendNumberForm(out, c.elapsedTime);
    comma(out);
}

// A finisher that could not be scored has no position and no corrected
// time, like a boat with a result code on the result list.
void appendPlainLine(std::string& out, const Competitor& c, const std::string& position, bool scored,
                     Flag lapsCorrected) {
    appendBoat(out, c, position, true);
    appendCorrected(out, c, scored, false, appendSeconds);
    comma(out);
    appendTime(out, c.elapsedTime);
    comma(out);
    appendCorrected(out, c, scored, false, appendTime);
    comma(out);
    // The laps the boat was scored on; 0 where laps are not counted.
    const bool onLaps = lapsCorrected && scored && c.resultCode.blank();
    appendNumberForm(out, onLaps ? lapsScoredOn(c) : boatLaps(c));
    comma(out);
    appendValue(out, c.resultCode.stored());
}

void appendStarLine(std::string& out, const Competitor& c, const std::string& position, bool scored) {
    const bool error = c.correctedTime < 0 || c.correctedTime == 32767;
    appendBoat(out, c, position, false);
    appendCorrected(out, c, scored, error, appendSeconds);
    comma(out);
    appendCorrected(out, c, scored, error, appendTime);
    comma(out);
    appendTime(out, c.elapsedTime);
}

// The lines of one list: the race's, or a fleet's after a line of its name
// and start. A fleet with no line is left out.
void appendList(std::string& out, const ResultList& list) {
    const std::size_t start = out.size();
    if (list.fleet != 0) {
        appendValue(out, fleetName(list.fleet));
        comma(out);
        out += fleetStartText(list.fleet);
        endLine(out);
    }
    // How its laps were ranked, where the list says so, at the end of each
    // line; the star form keeps the columns the programs that read it
    // expect.
    const std::string lapRule = starMode ? std::string() : lapRuleName(list);
    const std::size_t linesStart = out.size();
    int position = 1;
    // Competitors numbered above the list's last scored are never written:
    // the part of the order its ranking sorted holds the others.
    for (const std::int16_t number : list.boats) {
        if (number > list.lastScored) continue;
        const Competitor& c = competitors[number];
        if (!enteredCompetitor(c)) continue;
        // A boat still out has no place in the finishing order, only the
        // corrected time the calculation left it (0, or a stale one).
        if (c.finishTime == 0 && c.resultCode.blank()) continue;
        const bool scored = c.correctedTime != unscoredTime;
        std::string positionText;
        if (scored) {
            positionText = starMode ? " " + std::to_string(position) : std::to_string(position);
            ++position;
        }
        if (starMode) {
            appendStarLine(out, c, positionText, scored);
        } else {
            appendPlainLine(out, c, positionText, scored, list.lapCorrection);
        }
        // The fleets ranked together: each line ends with the boat's fleet.
        if (list.fleetsShown) {
            comma(out);
            appendValue(out, fleetName(fleetOf(c)));
        }
        if (!lapRule.empty()) {
            comma(out);
            appendValue(out, "Laps: " + lapRule);
        }
        endLine(out);
    }
    if (out.size() == linesStart) out.resize(start);
}

}  // namespace

std::string csvText() {
    std::string text;
    text.reserve(static_cast<std::size_t>(lastScored) * 128);
    for (const ResultList& list : resultLists()) appendList(text, list);
    return text;
}

bool exportCsv(const std::string& fileName) {
    return writeOutputFile(fileName, "Export Race", "Exporting Race...", csvText());
}

}  // namespace halvex
