// The three forms of the series standings.
#include "series/series_output.h"

#include <algorithm>
#include <functional>

#include "core/delimited.h"
#include "core/race_data.h"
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

// The table of the text form, cell by cell in the program's characters.
struct TextColumn {
    std::string heading;
    bool rightAligned;
    std::vector<std::string> cells;
};

std::string padded(const std::string& text, std::size_t width, bool rightAligned) {
    const std::string fill(width - std::min(width, text.size()), ' ');
    return rightAligned ? fill + text : text + fill;
}

std::vector<TextColumn> textColumns(const SeriesStandings& series) {
    std::vector<TextColumn> columns = {{"Place", true, {}}, {"Sail No", false, {}}, {"Helm", false, {}},
                                       {"Class", false, {}}};
    for (std::size_t r = 0; r < series.races.size(); ++r) columns.push_back({raceLabel(r), true, {}});
    columns.push_back({"Total", true, {}});
    columns.push_back({"Nett", true, {}});
    for (const Standing& s : series.standings) {
        std::vector<std::string> cells = {placeText(s), s.sailNo, s.helm, s.boatClass};
        for (const RaceScore& score : s.scores) cells.push_back(scoreText(score));
        cells.push_back(pointsText(s.total));
        cells.push_back(pointsText(s.nett));
        for (std::size_t c = 0; c < columns.size(); ++c) columns[c].cells.push_back(printableText(cells[c]));
    }
    return columns;
}

std::string textLine(const std::vector<TextColumn>& columns, const std::vector<std::size_t>& widths,
                     const std::function<const std::string&(const TextColumn&)>& cellOf) {
    std::string line;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) line += "  ";
        line += padded(cellOf(columns[c]), widths[c], columns[c].rightAligned);
    }
    return cp437ToUtf8(trimTrailingBlanks(line)) + "\n";
}

// One labelled cell of the page's table.
std::string cellOfPage(const std::string& label, const std::string& text, bool number) {
    return pageCell(label, pageText(text), number ? "number" : "");
}

}  // namespace

std::string scoreText(const RaceScore& score) {
    std::string text = pointsText(score.points);
    if (!score.code.empty()) text += " " + score.code;
    return score.excluded ? "(" + text + ")" : text;
}

std::string placeText(const Standing& standing) {
    return (standing.sharedPlace ? "=" : "") + std::to_string(standing.place);
}

std::string seriesText(const SeriesStandings& series) {
    std::string text = "Series standings: " + summary(series) + "\n\n";
    for (std::size_t r = 0; r < series.races.size(); ++r) {
        text += cp437ToUtf8(printableText(raceLabel(r) + "  " + raceTitle(series.races[r]))) + "\n";
    }
    text += "\n";
    const std::vector<TextColumn> columns = textColumns(series);
    std::vector<std::size_t> widths;
    for (const TextColumn& column : columns) {
        std::size_t width = column.heading.size();
        for (const std::string& cell : column.cells) width = std::max(width, cell.size());
        widths.push_back(width);
    }
    text += textLine(columns, widths, [](const TextColumn& column) -> const std::string& { return column.heading; });
    for (std::size_t row = 0; row < series.standings.size(); ++row) {
        text += textLine(columns, widths,
                         [row](const TextColumn& column) -> const std::string& { return column.cells[row]; });
    }
    return text;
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
    for (const Standing& s : series.standings) {
        page += "<tr>" + cellOfPage("Place", placeText(s), true) + cellOfPage("Sail No", s.sailNo, false) +
                cellOfPage("Helm", s.helm, false) + cellOfPage("Crew", s.crew, false) +
                cellOfPage("Class", s.boatClass, false);
        for (std::size_t r = 0; r < s.scores.size(); ++r) page += cellOfPage(raceLabel(r), scoreText(s.scores[r]), true);
        page += cellOfPage("Total", pointsText(s.total), true) + cellOfPage("Nett", pointsText(s.nett), true) +
                "</tr>\n";
    }
    return page + "</tbody>\n</table>\n" + webPageEnd();
}

}  // namespace halvex
