// The results page.
#include "results/results_page.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"
#include "results/calculate.h"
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

void appendFleet(std::string& out, const ListedEntry& entry) {
    if (entry.fleet != 0) appendPageText(out, fleetName(entry.fleet));
}

void appendHandicap(std::string& out, const ListedEntry& entry) {
    const std::int16_t handicap = competitors[entry.competitor].handicap;
    if (handicap != 0) appendDecimal(out, handicap);
}

void appendLaps(std::string& out, const ListedEntry& entry) {
    if (!entry.resultCode) appendDecimal(out, lapsScoredOn(competitors[entry.competitor]));
}

// The listing's times are digits, colons, a slash and signs, or "-":
// nothing a page escapes.
void appendElapsed(std::string& out, const ListedEntry& entry) { out += entry.elapsedText.view(); }
void appendCorrected(std::string& out, const ListedEntry& entry) { out += entry.correctedText.view(); }
void appendDifference(std::string& out, const ListedEntry& entry) { out += entry.differenceText.view(); }

// Which lists show a column.
enum class ShownIn {
    every,
    lapsCounted,     // while laps count in the list's scoring
    fleetsTogether,  // a list of the fleets ranked together
};

struct Column {
    std::string_view label;     // the header, and the name of the value on a phone's card
    std::string_view cssClass;  // "number" for the columns read as figures
    ShownIn shownIn;
    void (*appendValue)(std::string& out, const ListedEntry& entry);
};

// clang-format off
const Column columns[] = {
    {"Pos", "", ShownIn::every, appendPosition},
    {"Helm", "", ShownIn::every, appendHelm},
    {"Crew", "", ShownIn::every, appendCrew},
    {"Sail No", "", ShownIn::every, appendSailNo},
    {"Class", "", ShownIn::every, appendClass},
    {"Fleet", "", ShownIn::fleetsTogether, appendFleet},
    {"PN", "number", ShownIn::every, appendHandicap},
    {"Laps", "number", ShownIn::lapsCounted, appendLaps},
    {"Elapsed", "number", ShownIn::every, appendElapsed},
    {"Corrected", "number", ShownIn::every, appendCorrected},
    {"Behind", "number", ShownIn::every, appendDifference},
};
// clang-format on

bool shown(const Column& column, const ResultList& list) {
    switch (column.shownIn) {
        case ShownIn::every: return true;
        case ShownIn::lapsCounted: return list.lapCorrection != flagFalse;
        case ShownIn::fleetsTogether: return list.fleetsShown;
    }
    return false;
}

std::string headerRow(const ResultList& list) {
    std::string row = "<tr>";
    for (const Column& column : columns) {
        if (!shown(column, list)) continue;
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

std::vector<ShownColumn> shownColumns(const ResultList& list) {
    std::vector<ShownColumn> shownList;
    for (const Column& column : columns) {
        if (!shown(column, list)) continue;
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

constexpr const char* lapsNote = "Corrected for the laps each boat sailed";

// Details, each on a line of its own; none, no paragraph.
std::string detailsParagraph(const std::vector<std::string>& lines) {
    if (lines.empty()) return "";
    std::string paragraph = "<p class=\"details\">";
    for (std::size_t k = 0; k < lines.size(); ++k) paragraph += (k > 0 ? "<br>\n" : "") + lines[k];
    return paragraph + "</p>\n";
}

// The race's details; one not given is left out. The start is the race's
// when it has one fleet, each fleet's when its fleets are ranked together,
// and under each fleet's heading when they are ranked apart.
// The list's "Laps: " line, when it has one.
void addLapRule(std::vector<std::string>& lines, const ResultList& list) {
    if (const std::string laps = lapRuleName(list); !laps.empty()) lines.push_back("Laps: " + pageText(laps));
}

std::vector<std::string> raceDetails(const std::vector<ResultListing>& listings) {
    std::vector<std::string> lines;
    if (!isBlank(raceDate)) lines.push_back("Date: " + pageText(trimBlanks(raceDate)));
    if (!isBlank(raceOfficer)) lines.push_back("Race officer: " + pageText(trimBlanks(raceOfficer)));
    if (fleetsRankedApart()) return lines;
    if (!raceHasFleets()) {
        if (startTime != 0.0f) lines.push_back("Start: " + formatTime(startTime));
    } else {
        std::string starts;
        for (int k = 1; k <= fleetCount; ++k) {
            if (fleets[k].startTime == 0.0f) continue;
            starts +=
                (starts.empty() ? "Starts: " : ", ") + pageText(fleetName(k)) + " " + formatTime(fleets[k].startTime);
        }
        if (!starts.empty()) lines.push_back(starts);
    }
    if (lapCorrection) lines.push_back(lapsNote);
    if (!listings.empty()) addLapRule(lines, listings.front().list);
    return lines;
}

// A fleet's heading and details, for its own table.
std::string fleetHeading(const ResultList& list) {
    std::vector<std::string> lines;
    const float start = fleets[list.fleet].startTime;
    if (start != 0.0f) lines.push_back("Start: " + formatTime(start));
    if (list.lapCorrection) lines.push_back(lapsNote);
    addLapRule(lines, list);
    return "<h2>" + pageText(fleetName(list.fleet)) + "</h2>\n" + detailsParagraph(lines);
}

}  // namespace

std::string resultsPageText() {
    std::vector<ResultListing> listings = resultListings(flagFalse);
    const std::string name = isBlank(raceName) ? std::string("Results") : trimBlanks(raceName);
    std::string page;
    // The style sheet, and a row of about 450 characters a boat.
    page.reserve(4096 + entryCount(listings) * 512);
    appendWebPageStart(page, name);
    page += "<h1>";
    appendPageText(page, name);
    page += "</h1>\n";
    page += detailsParagraph(raceDetails(listings));
    for (ResultListing& listing : listings) {
        shareTiedPlaces(listing.entries);
        if (listing.list.fleet != 0) page += fleetHeading(listing.list);
        page += "<table>\n<thead>\n" + headerRow(listing.list) + "</thead>\n<tbody>\n";
        const std::vector<ShownColumn> cells = shownColumns(listing.list);
        for (const ListedEntry& entry : listing.entries) appendBoatRow(page, entry, cells);
        page += "</tbody>\n</table>\n";
    }
    appendWebPageEnd(page);
    return page;
}

}  // namespace halvex
