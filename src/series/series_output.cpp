// The three forms of the series standings.
#include "series/series_output.h"

#include <algorithm>

#include "core/delimited.h"
#include "core/race_data.h"
#include "core/text.h"
#include "platform/cp437.h"
#include "results/web_page.h"

namespace halvex {

namespace {

std::string raceLabel(std::size_t race) { return "R" + std::to_string(race + 1); }

std::string plural(int count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// The line above the races: how many races, boats and discards.
std::string summary(const SeriesStandings& series) {
    return plural(static_cast<int>(series.races.size()), "race") + ", " +
           plural(static_cast<int>(series.standings.size()), "boat") + ", " +
           (series.discards == 0 ? std::string("no discards") : plural(series.discards, "discard"));
}

// A race as the standings name it: its name, then its date when it has one.
std::string raceTitle(const RaceOutcome& race) {
    return race.date.empty() ? race.name : race.name + ", " + race.date;
}

// The text form's table: the heading and a row for each boat, each cell
// in the program's characters with its control characters shown as "?".
struct TextTable {
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> rightAligned;  // for each column
};

TextTable textTable(const SeriesStandings& series) {
    TextTable table;
    std::vector<std::string> heading = {"Place", "Sail No", "Helm", "Class"};
    table.rightAligned = {true, false, false, false};
    for (std::size_t r = 0; r < series.races.size(); ++r) {
        heading.push_back(raceLabel(r));
        table.rightAligned.push_back(true);
    }
    heading.insert(heading.end(), {"Total", "Nett"});
    table.rightAligned.insert(table.rightAligned.end(), {true, true});
    table.rows.push_back(std::move(heading));
    for (const Standing& s : series.standings) {
        std::vector<std::string> row = {placeText(s), printableText(s.sailNo), printableText(s.helm),
                                        printableText(s.boatClass)};
        row.reserve(table.rightAligned.size());
        for (const RaceScore& score : s.scores) row.push_back(printableText(scoreText(score)));
        row.push_back(pointsText(s.total));
        row.push_back(pointsText(s.nett));
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The table's lines, added to the text: each column as wide as its widest
// cell, two blanks apart, and no blanks at the ends of the lines.
void addTableLines(std::string& text, const TextTable& table) {
    std::vector<std::size_t> widths(table.rightAligned.size(), 0);
    std::size_t lineWidth = 0;
    for (const auto& row : table.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    for (std::size_t width : widths) lineWidth += width + 2;
    text.reserve(text.size() + table.rows.size() * lineWidth);
    for (const auto& row : table.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += "  ";
            const std::size_t fill = widths[c] - row[c].size();
            if (table.rightAligned[c]) text.append(fill, ' ');
            text += row[c];
            if (!table.rightAligned[c]) text.append(fill, ' ');
        }
        // No cell holds a line end (each is printable), so the blanks taken
        // off are this line's own.
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text += '\n';
    }
}

// True when the text holds no byte above 127: code page 437 and UTF-8 have
// the same characters there, so such a text is UTF-8 as it stands.
bool plainAscii(std::string_view text) {
    for (char ch : text) {
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    }
    return true;
}

// One labelled cell of the page's table, added to the page.
void addPageCell(std::string& page, std::string_view label, std::string_view text, bool number) {
    page += pageCell(label, pageText(text), number ? "number" : "");
}

}  // namespace

std::string scoreText(const RaceScore& score) {
    std::string text = score.excluded ? "(" : "";
    text += pointsText(score.points);
    if (!score.code.empty()) {
        text += ' ';
        text += score.code;
    }
    if (score.excluded) text += ')';
    return text;
}

std::string placeText(const Standing& standing) {
    return (standing.sharedPlace ? "=" : "") + std::to_string(standing.place);
}

std::string seriesText(const SeriesStandings& series) {
    std::string text = "Series standings: " + summary(series) + "\n\n";
    for (std::size_t r = 0; r < series.races.size(); ++r) {
        text += printableText(raceLabel(r) + "  " + raceTitle(series.races[r])) + "\n";
    }
    text += "\n";
    addTableLines(text, textTable(series));
    // Every control character but the line ends is "?" by now.
    return plainAscii(text) ? text : cp437ToUtf8(text, true);
}

std::string seriesCsv(const SeriesStandings& series) {
    std::vector<std::string> heading = {"Rank", "SailNo", "Helm", "Crew", "Class"};
    for (std::size_t r = 0; r < series.races.size(); ++r) heading.push_back(raceLabel(r));
    heading.push_back("Total");
    heading.push_back("Nett");
    std::string text = csvRecord(heading);
    for (const Standing& s : series.standings) {
        std::vector<std::string> fields = {std::to_string(s.place), csvTextField(s.sailNo), csvTextField(s.helm),
                                           csvTextField(s.crew), csvTextField(s.boatClass)};
        for (const RaceScore& score : s.scores) fields.push_back(csvTextField(scoreText(score)));
        fields.push_back(pointsText(s.total));
        fields.push_back(pointsText(s.nett));
        text += csvRecord(fields);
    }
    return text;
}

std::string seriesPage(const SeriesStandings& series) {
    std::string page = webPageStart("Series standings");
    page += "<h1>Series standings</h1>\n<p class=\"details\">" + pageText(summary(series));
    for (std::size_t r = 0; r < series.races.size(); ++r) {
        page += "<br>\n" + raceLabel(r) + " " + pageText(raceTitle(series.races[r]));
    }
    page += "</p>\n<table>\n<thead>\n<tr><th class=\"number\">Place</th><th>Sail No</th><th>Helm</th>"
            "<th>Crew</th><th>Class</th>";
    for (std::size_t r = 0; r < series.races.size(); ++r) page += "<th class=\"number\">" + raceLabel(r) + "</th>";
    page += "<th class=\"number\">Total</th><th class=\"number\">Nett</th></tr>\n</thead>\n<tbody>\n";
    // The races' labels once, for every row's cells.
    std::vector<std::string> labels;
    for (std::size_t r = 0; r < series.races.size(); ++r) labels.push_back(raceLabel(r));
    for (const Standing& s : series.standings) {
        page += "<tr>";
        addPageCell(page, "Place", placeText(s), true);
        addPageCell(page, "Sail No", s.sailNo, false);
        addPageCell(page, "Helm", s.helm, false);
        addPageCell(page, "Crew", s.crew, false);
        addPageCell(page, "Class", s.boatClass, false);
        for (std::size_t r = 0; r < s.scores.size(); ++r) addPageCell(page, labels[r], scoreText(s.scores[r]), true);
        addPageCell(page, "Total", pointsText(s.total), true);
        addPageCell(page, "Nett", pointsText(s.nett), true);
        page += "</tr>\n";
    }
    return page + "</tbody>\n</table>\n" + webPageEnd();
}

}  // namespace halvex
