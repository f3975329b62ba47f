// The results page.
#include "results/results_page.h"

#include <cstdint>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"
#include "results/listing.h"
#include "results/web_page.h"

namespace halvex {

namespace {

// The position as the result list gives it, without its blanks: "3",
// "=3" for a tie with the boat above, or the result code.
std::string positionText(const ListedEntry& entry) {
    if (entry.position.front() == '=') return "=" + trimBlanks(entry.position.substr(1));
    return pageText(trimBlanks(entry.position));
}

std::string helmText(const ListedEntry& entry) { return pageText(competitors[entry.competitor].helm.trimmed()); }
std::string crewText(const ListedEntry& entry) { return pageText(competitors[entry.competitor].crew.trimmed()); }
std::string sailNoText(const ListedEntry& entry) { return pageText(competitors[entry.competitor].sailNo.trimmed()); }
std::string classText(const ListedEntry& entry) { return pageText(competitors[entry.competitor].boatClass.trimmed()); }

std::string handicapText(const ListedEntry& entry) {
    const std::int16_t handicap = competitors[entry.competitor].handicap;
    return handicap != 0 ? std::to_string(handicap) : "";
}

std::string lapsText(const ListedEntry& entry) {
    return entry.resultCode ? "" : std::to_string(competitors[entry.competitor].laps);
}

std::string elapsedText(const ListedEntry& entry) { return pageText(entry.elapsedText); }
std::string correctedText(const ListedEntry& entry) { return pageText(entry.correctedText); }
std::string differenceText(const ListedEntry& entry) { return pageText(entry.differenceText); }

struct Column {
    const char* label;     // the header, and the name of the value on a phone's card
    const char* cssClass;  // "number" for the columns read as figures
    bool lapsOnly;         // shown only while laps count in the scoring
    std::string (*value)(const ListedEntry& entry);
};

const Column columns[] = {
    {"Pos", "", false, positionText},
    {"Helm", "", false, helmText},
    {"Crew", "", false, crewText},
    {"Sail No", "", false, sailNoText},
    {"Class", "", false, classText},
    {"PN", "number", false, handicapText},
    {"Laps", "number", true, lapsText},
    {"Elapsed", "number", false, elapsedText},
    {"Corrected", "number", false, correctedText},
    {"Behind", "number", false, differenceText},
};

bool shown(const Column& column) { return !column.lapsOnly || lapCorrection; }

std::string headerRow() {
    std::string row = "<tr>";
    for (const Column& column : columns) {
        if (!shown(column)) continue;
        row += *column.cssClass == '\0' ? std::string("<th>") : "<th class=\"" + std::string(column.cssClass) + "\">";
        row += std::string(column.label) + "</th>";
    }
    return row + "</tr>\n";
}

std::string boatRow(const ListedEntry& entry) {
    std::string row = "<tr>";
    for (const Column& column : columns) {
        if (shown(column)) row += pageCell(column.label, column.value(entry), column.cssClass);
    }
    return row + "</tr>\n";
}

// The race's details, each on a line of its own; one not given is left out.
std::string detailsParagraph() {
    std::vector<std::string> lines;
    if (!isBlank(raceDate)) lines.push_back("Date: " + pageText(trimBlanks(raceDate)));
    if (!isBlank(raceOfficer)) lines.push_back("Race officer: " + pageText(trimBlanks(raceOfficer)));
    if (startTime != 0.0f) lines.push_back("Start: " + formatTime(startTime));
    if (lapCorrection) lines.push_back("Corrected for the laps each boat sailed");
    if (lines.empty()) return "";
    std::string paragraph = "<p class=\"details\">";
    for (std::size_t k = 0; k < lines.size(); ++k) paragraph += (k > 0 ? "<br>\n" : "") + lines[k];
    return paragraph + "</p>\n";
}

}  // namespace

std::string resultsPageText() {
    const std::string name = isBlank(raceName) ? std::string("Results") : trimBlanks(raceName);
    std::string page = webPageStart(name);
    page += "<h1>" + pageText(name) + "</h1>\n";
    page += detailsParagraph();
    page += "<table>\n<thead>\n" + headerRow() + "</thead>\n<tbody>\n";
    for (const ListedEntry& entry : listedEntries(flagFalse)) page += boatRow(entry);
    page += "</tbody>\n</table>\n";
    return page + webPageEnd();
}

}  // namespace halvex
