// The three forms of the series standings.
#include "series/series_output.h"

#include <algorithm>
#include <cstdint>

#include "core/delimited.h"
#include "core/race_data.h"
#include "results/web_page.h"

namespace halvex {

namespace {

// A race as the columns name it: by its number in the season.
std::string raceLabel(int number) { return "R" + std::to_string(number); }

int raceNumber(const SeriesStandings& series, std::size_t race) {
    return series.raceNumbers.empty() ? static_cast<int>(race + 1) : series.raceNumbers[race];
}

std::string raceLabel(const SeriesStandings& series, std::size_t race) { return raceLabel(raceNumber(series, race)); }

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
std::string raceTitle(const RaceOutcome& race) { return race.date.empty() ? race.name : race.name + ", " + race.date; }

// True when the text is all printable ASCII, as nearly every cell is: it
// is shown as it is.
bool shownAsItIs(std::string_view text) {
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 32 || b >= 127) return false;
    }
    return true;
}

// A text of the program's in UTF-8, each control character shown as "?",
// added to the end of out.
void appendShown(std::string& out, std::string_view text) {
    appendShownText(
        out, text, [](char) { return false; }, [](std::string&, char) {});
}

// The text form's table: the heading and a row for each boat, their cells
// one after another in one text, each in UTF-8 with its control characters
// shown as "?".
struct TextTable {
    std::size_t columns = 0;
    std::vector<bool> rightAligned;  // for each column
    std::string cells;
    std::vector<std::uint32_t> ends;    // where each cell ends in cells, row after row
    std::vector<std::uint32_t> widths;  // each cell's width: the characters of the program's it shows
};

void addCell(TextTable& table, std::string_view text) {
    appendShown(table.cells, text);
    table.ends.push_back(static_cast<std::uint32_t>(table.cells.size()));
    table.widths.push_back(static_cast<std::uint32_t>(text.size()));
}

// Ends the cell the program wrote from `start` on in ASCII (digits, and a
// code that is plain ASCII): a character for each byte.
void endAsciiCell(TextTable& table, std::size_t start) {
    table.ends.push_back(static_cast<std::uint32_t>(table.cells.size()));
    table.widths.push_back(static_cast<std::uint32_t>(table.cells.size() - start));
}

TextTable textTable(const SeriesStandings& series) {
    TextTable table;
    table.columns = 4 + series.races.size() + 2;
    table.rightAligned = {true, false, false, false};
    table.rightAligned.resize(table.columns, true);
    const std::size_t cells = table.columns * (series.standings.size() + 1);
    table.cells.reserve(cells * 8);
    table.ends.reserve(cells);
    table.widths.reserve(cells);
    for (const char* heading : {"Place", "Sail No", "Helm", "Class"}) addCell(table, heading);
    for (std::size_t r = 0; r < series.races.size(); ++r) addCell(table, raceLabel(series, r));
    addCell(table, "Total");
    addCell(table, "Nett");
    for (const Standing& s : series.standings) {
        std::size_t start = table.cells.size();
        appendPlaceText(table.cells, s);
        endAsciiCell(table, start);
        addCell(table, s.sailNo);
        addCell(table, s.helm);
        addCell(table, s.boatClass);
        for (const RaceScore& score : s.scores) {
            if (shownAsItIs(score.code)) {
                start = table.cells.size();
                appendScoreText(table.cells, score);
                endAsciiCell(table, start);
            } else {
                addCell(table, scoreText(score));
            }
        }
        start = table.cells.size();
        appendPointsText(table.cells, s.total);
        endAsciiCell(table, start);
        start = table.cells.size();
        appendPointsText(table.cells, s.nett);
        endAsciiCell(table, start);
    }
    return table;
}

// A form is passed on in pieces of about this many bytes.
constexpr std::size_t pieceBytes = 16 * 1024;

// Passes the text made so far on once it is a piece long, and starts the
// next piece in the same buffer.
void passOnWhenFull(std::string& text, const TextPieces& write) {
    if (text.size() < pieceBytes) return;
    write(text);
    text.clear();
}

// The whole form, made by its writer.
std::string wholeForm(const SeriesStandings& series, void (*writeForm)(const SeriesStandings&, const TextPieces&)) {
    std::string whole;
    writeForm(series, [&](std::string_view piece) { whole += piece; });
    return whole;
}

// The table's lines, added to the text and passed on as the text fills:
// each column as wide as its widest cell, two blanks apart, and no blanks
// at the ends of the lines.
void addTableLines(std::string& text, const TextTable& table, const TextPieces& write) {
    std::vector<std::size_t> columnWidths(table.columns, 0);
    for (std::size_t k = 0; k < table.widths.size(); ++k) {
        columnWidths[k % table.columns] = std::max<std::size_t>(columnWidths[k % table.columns], table.widths[k]);
    }
    std::size_t lineWidth = 0;
    for (std::size_t width : columnWidths) lineWidth += width + 2;
    // The cells beyond ASCII take more bytes than characters.
    std::size_t cellCharacters = 0;
    for (std::size_t width : table.widths) cellCharacters += width;
    text.reserve(
        std::min(text.size() + table.ends.size() / table.columns * lineWidth + table.cells.size() - cellCharacters,
                 text.size() + pieceBytes + 2 * lineWidth));
    std::size_t start = 0;
    for (std::size_t k = 0; k < table.ends.size(); ++k) {
        const std::size_t c = k % table.columns;
        if (c > 0) text += "  ";
        const std::size_t fill = columnWidths[c] - table.widths[k];
        if (table.rightAligned[c]) text.append(fill, ' ');
        text.append(table.cells, start, table.ends[k] - start);
        if (!table.rightAligned[c]) text.append(fill, ' ');
        start = table.ends[k];
        if (c + 1 < table.columns) continue;
        // No cell holds a line end (each is shown), so the blanks taken off
        // are this line's own.
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text += '\n';
        passOnWhenFull(text, write);
    }
}

// One labelled cell of the page's table, added to the page: the text of
// the program's as page text, made in `room`, a buffer the caller keeps.
void addPageCell(std::string& page, std::string& room, std::string_view label, std::string_view text, bool number) {
    room.clear();
    appendPageText(room, text);
    appendPageCell(page, label, room, number ? "number" : "");
}

}  // namespace

void appendScoreText(std::string& out, const RaceScore& score) {
    if (score.excluded) out += '(';
    appendPointsText(out, score.points);
    if (!score.code.empty()) {
        out += ' ';
        out += score.code;
    }
    if (score.excluded) out += ')';
}

std::string scoreText(const RaceScore& score) {
    std::string text;
    appendScoreText(text, score);
    return text;
}

void appendPlaceText(std::string& out, const Standing& standing) {
    if (standing.sharedPlace) out += '=';
    appendDecimal(out, standing.place);
}

std::string placeText(const Standing& standing) {
    std::string text;
    appendPlaceText(text, standing);
    return text;
}

void writeSeriesText(const SeriesStandings& series, const TextPieces& write) {
    std::string text;
    if (!series.fleet.empty()) {
        appendShown(text, series.fleet);
        text += "\n\n";
    }
    text += "Series standings: " + summary(series) + "\n\n";
    for (std::size_t r = 0; r < series.races.size(); ++r) {
        appendShown(text, raceLabel(series, r) + "  " + raceTitle(series.races[r]));
        text += '\n';
    }
    text += '\n';
    addTableLines(text, textTable(series), write);
    write(text);
}

std::string seriesText(const SeriesStandings& series) { return wholeForm(series, writeSeriesText); }

namespace {

// The CSV's lines of the boats of one series, added to the text and passed
// on as it fills: place, texts, each race's score in its column (those
// columns given for the series' races, of `columns` columns in all; every
// race in its own, in order, when none are given), total and nett.
void addCsvLines(std::string& text, const SeriesStandings& series, const std::vector<std::size_t>& columnOfRace,
                 std::size_t columns, const TextPieces& write) {
    std::string score;  // room for each score's text
    for (const Standing& s : series.standings) {
        if (!series.fleet.empty()) {
            appendCsvTextField(text, series.fleet);
            text += ',';
        }
        appendDecimal(text, s.place);
        for (const std::string* field : {&s.sailNo, &s.helm, &s.crew, &s.boatClass}) {
            text += ',';
            appendCsvTextField(text, *field);
        }
        std::size_t column = 0;
        for (std::size_t r = 0; r < s.scores.size(); ++r) {
            // The empty cells of the races this series did not sail.
            const std::size_t to = columnOfRace.empty() ? r : columnOfRace[r];
            for (; column < to; ++column) text += ',';
            score.clear();
            appendScoreText(score, s.scores[r]);
            text += ',';
            appendCsvTextField(text, score);
            ++column;
        }
        for (; column < columns; ++column) text += ',';
        text += ',';
        appendPointsText(text, s.total);
        text += ',';
        appendPointsText(text, s.nett);
        text += "\r\n";
        passOnWhenFull(text, write);
    }
}

}  // namespace

void writeSeriesCsv(const SeriesStandings& series, const TextPieces& write) {
    std::string text = series.fleet.empty() ? "Rank,SailNo,Helm,Crew,Class" : "Fleet,Rank,SailNo,Helm,Crew,Class";
    for (std::size_t r = 0; r < series.races.size(); ++r) text += "," + raceLabel(series, r);
    text += ",Total,Nett\r\n";
    addCsvLines(text, series, {}, series.races.size(), write);
    write(text);
}

std::string seriesCsv(const SeriesStandings& series) { return wholeForm(series, writeSeriesCsv); }

namespace {

// One series' part of the page, added to it and passed on as it fills: the
// fleet's name, the races, then the table.
void addPageTable(std::string& page, const SeriesStandings& series, const TextPieces& write) {
    if (!series.fleet.empty()) page += "<h2>" + pageText(series.fleet) + "</h2>\n";
    page += "<p class=\"details\">" + pageText(summary(series));
    for (std::size_t r = 0; r < series.races.size(); ++r) {
        page += "<br>\n" + raceLabel(series, r) + " " + pageText(raceTitle(series.races[r]));
    }
    page +=
        "</p>\n<table>\n<thead>\n<tr><th class=\"number\">Place</th><th>Sail No</th><th>Helm</th>"
        "<th>Crew</th><th>Class</th>";
    for (std::size_t r = 0; r < series.races.size(); ++r) {
        page += "<th class=\"number\">" + raceLabel(series, r) + "</th>";
    }
    page += "<th class=\"number\">Total</th><th class=\"number\">Nett</th></tr>\n</thead>\n<tbody>\n";
    // The races' labels once, for every row's cells.
    std::vector<std::string> labels;
    for (std::size_t r = 0; r < series.races.size(); ++r) labels.push_back(raceLabel(series, r));
    std::string cell, room;  // room for a cell's text, and for its page text
    // Room for a piece and a row as plain texts take it, so that the page
    // is never copied as it grows: each cell's tags and label (some 48
    // characters), a score's some 8 characters, and the boat's texts.
    std::size_t rowBytes = 16 + 7 * 56 + 4 * 64;
    for (const std::string& label : labels) rowBytes += 48 + label.size() + 8;
    page.reserve(page.size() + pieceBytes + rowBytes);
    for (const Standing& s : series.standings) {
        page += "<tr>";
        cell.clear();
        appendPlaceText(cell, s);
        addPageCell(page, room, "Place", cell, true);
        addPageCell(page, room, "Sail No", s.sailNo, false);
        addPageCell(page, room, "Helm", s.helm, false);
        addPageCell(page, room, "Crew", s.crew, false);
        addPageCell(page, room, "Class", s.boatClass, false);
        for (std::size_t r = 0; r < s.scores.size(); ++r) {
            cell.clear();
            appendScoreText(cell, s.scores[r]);
            addPageCell(page, room, labels[r], cell, true);
        }
        cell.clear();
        appendPointsText(cell, s.total);
        addPageCell(page, room, "Total", cell, true);
        cell.clear();
        appendPointsText(cell, s.nett);
        addPageCell(page, room, "Nett", cell, true);
        page += "</tr>\n";
        passOnWhenFull(page, write);
    }
    page += "</tbody>\n</table>\n";
}

}  // namespace

void writeSeriesPage(const SeriesStandings& series, const TextPieces& write) {
    std::string page = webPageStart("Series standings");
    page += "<h1>Series standings</h1>\n";
    addPageTable(page, series, write);
    page += webPageEnd();
    write(page);
}

std::string seriesPage(const SeriesStandings& series) { return wholeForm(series, writeSeriesPage); }

void writeSeasonText(const std::vector<SeriesStandings>& season, const TextPieces& write) {
    for (std::size_t f = 0; f < season.size(); ++f) {
        if (f > 0) write("\n");
        writeSeriesText(season[f], write);
    }
}

void writeSeasonCsv(const std::vector<SeriesStandings>& season, const TextPieces& write) {
    if (season.size() == 1) return writeSeriesCsv(season.front(), write);
    // A column for each race any fleet sailed, in the season's order.
    std::vector<int> numbers;
    for (const SeriesStandings& series : season) {
        for (std::size_t r = 0; r < series.races.size(); ++r) numbers.push_back(raceNumber(series, r));
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::string text = "Fleet,Rank,SailNo,Helm,Crew,Class";
    for (int number : numbers) text += "," + raceLabel(number);
    text += ",Total,Nett\r\n";
    for (const SeriesStandings& series : season) {
        std::vector<std::size_t> columnOfRace;
        for (std::size_t r = 0; r < series.races.size(); ++r) {
            const int number = raceNumber(series, r);
            columnOfRace.push_back(
                static_cast<std::size_t>(std::lower_bound(numbers.begin(), numbers.end(), number) - numbers.begin()));
        }
        addCsvLines(text, series, columnOfRace, numbers.size(), write);
    }
    write(text);
}

void writeSeasonPage(const std::vector<SeriesStandings>& season, const TextPieces& write) {
    std::string page = webPageStart("Series standings");
    page += "<h1>Series standings</h1>\n";
    for (const SeriesStandings& series : season) addPageTable(page, series, write);
    page += webPageEnd();
    write(page);
}

namespace {

std::string wholeSeason(const std::vector<SeriesStandings>& season,
                        void (*writeForm)(const std::vector<SeriesStandings>&, const TextPieces&)) {
    std::string whole;
    writeForm(season, [&](std::string_view piece) { whole += piece; });
    return whole;
}

}  // namespace

std::string seasonText(const std::vector<SeriesStandings>& season) { return wholeSeason(season, writeSeasonText); }
std::string seasonCsv(const std::vector<SeriesStandings>& season) { return wholeSeason(season, writeSeasonCsv); }
std::string seasonPage(const std::vector<SeriesStandings>& season) { return wholeSeason(season, writeSeasonPage); }

}  // namespace halvex
