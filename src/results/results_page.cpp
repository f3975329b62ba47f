// The results page.
#include "results/results_page.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"
#include "results/listing.h"
#include "results/web_page.h"

namespace halvex {

namespace {

// The position without its blanks: "3", "=3" for a boat of a tie, or the
// result code.
void appendPosition(std::string& out, const ListedEntry& entry) {
    const std::string_view position = entry.position.view();
    if (position.front() == '=') {
        out += '=';
        out += blanksSkipped(position.substr(1));
    } else {
        appendPageText(out, blanksSkipped(position));
    }
}

void appendHelm(std::string& out, const ListedEntry& entry) {
    appendPageText(out, blanksSkipped(competitors[entry.competitor].helm.stored()));
}
void appendCrew(std::string& out, const ListedEntry& entry) {
    appendPageText(out, blanksSkipped(competitors[entry.competitor].crew.stored()));
}
void appendSailNo(std::string& out, const ListedEntry& entry) {
    appendPageText(out, blanksSkipped(competitors[entry.competitor].sailNo.stored()));
}
void appendClass(std::string& out, const ListedEntry& entry) {
    appendPageText(out, blanksSkipped(competitors[entry.competitor].boatClass.stored()));
}

void appendHandicap(std::string& out, const ListedEntry& entry) {
    const std::int16_t handicap = competitors[entry.competitor].handicap;
    if (handicap != 0) appendDecimal(out, handicap);
}

void appendLaps(std::string& out, const ListedEntry& entry) {
    if (!entry.resultCode) appendDecimal(out, competitors[entry.competitor].laps);
}

// The listing's times are digits, colons, a slash and signs, or "-":
// nothing a page escapes.
void appendElapsed(std::string& out, const ListedEntry& entry) { out += entry.elapsedText.view(); }
void appendCorrected(std::string& out, const ListedEntry& entry) { out += entry.correctedText.view(); }
void appendDifference(std::string& out, const ListedEntry& entry) { out += entry.differenceText.view(); }

struct Column {
    std::string_view label;     // the header, and the name of the value on a phone's card
    std::string_view cssClass;  // "number" for the columns read as figures
    bool lapsOnly;              // shown only while laps count in the scoring
    void (*appendValue)(std::string& out, const ListedEntry& entry);
};

const Column columns[] = {
    {"Pos", "", false, appendPosition},
    {"Helm", "", false, appendHelm},
    {"Crew", "", false, appendCrew},
    {"Sail No", "", false, appendSailNo},
    {"Class", "", false, appendClass},
    {"PN", "number", false, appendHandicap},
    {"Laps", "number", true, appendLaps},
    {"Elapsed", "number", false, appendElapsed},
    {"Corrected", "number", false, appendCorrected},
    {"Behind", "number", false, appendDifference},
};

bool shown(const Column& column) { return !column.lapsOnly || lapCorrection; }

std::string headerRow() {
    std::string row = "<tr>";
    for (const Column& column : columns) {
        if (!shown(column)) continue;
        row += column.cssClass.empty() ? std::string("<th>") : "<th class=\"" + std::string(column.cssClass) + "\">";
        row += std::string(column.label) + "</th>";
    }
    return row + "</tr>\n";
}

// A shown column's cell with its opening tag made once for the page, not
// for each of its boats.
struct ShownColumn {
    std::string opening;  // <td data-label="LABEL" class="CLASS">
    void (*appendValue)(std::string& out, const ListedEntry& entry);
};

std::vector<ShownColumn> shownColumns() {
    std::vector<ShownColumn> shownList;
    for (const Column& column : columns) {
        if (!shown(column)) continue;
        ShownColumn& cell = shownList.emplace_back();
        openPageCell(cell.opening, column.label, column.cssClass);
        cell.appendValue = column.appendValue;
    }
    return shownList;
}

void appendBoatRow(std::string& page, const ListedEntry& entry, const std::vector<ShownColumn>& cells) {
    page += "<tr>";
    for (const ShownColumn& cell : cells) {
        page += cell.opening;
        cell.appendValue(page, entry);
        closePageCell(page);
    }
    page += "</tr>\n";
}

// The list marks only the boats after the first of a tie, each with its
// running number; on the page every boat of the tie has the first one's
// place, marked "=", as the racing rules give it. The running numbers go
// on, so the boat after the tie has the place that counts the tied boats.
void shareTiedPlaces(std::vector<ListedEntry>& entries) {
    for (std::size_t k = 1; k < entries.size(); ++k) {
        if (entries[k].position.view().front() != '=') continue;
        ListedText& above = entries[k - 1].position;
        above.chars[0] = '=';
        entries[k].position = above;
    }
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
    std::vector<ListedEntry> entries = listedEntries(flagFalse);
    shareTiedPlaces(entries);
    const std::string name = isBlank(raceName) ? std::string("Results") : trimBlanks(raceName);
    std::string page;
    // The style sheet, and a row of about 450 characters a boat.
    page.reserve(4096 + entries.size() * 512);
    appendWebPageStart(page, name);
    page += "<h1>";
    appendPageText(page, name);
    page += "</h1>\n";
    page += detailsParagraph();
    page += "<table>\n<thead>\n" + headerRow() + "</thead>\n<tbody>\n";
    const std::vector<ShownColumn> cells = shownColumns();
    for (const ListedEntry& entry : entries) appendBoatRow(page, entry, cells);
    page += "</tbody>\n</table>\n";
    appendWebPageEnd(page);
    return page;
}

}  // namespace halvex
