// The series standings as members read them: a plain-text table, a CSV
// file for a spreadsheet, and a page for the club's web site.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "series/series.h"

namespace halvex {

// What every form of the standings shows: the races (their names and dates
// head the standings), the boats ranked, and how many scores each boat
// had excluded. The standings of one fleet of a season of fleets are
// headed by the fleet's name, and name its races by their numbers in the
// season (a fleet need not sail every race).
struct SeriesStandings {
    std::vector<RaceOutcome> races;
    std::vector<Standing> standings;
    int discards = 0;
    std::string fleet;             // a text of the program's; empty for a season without fleets
    std::vector<int> raceNumbers;  // each race's, from 1; empty for 1, 2, 3 and so on
};

// One race's score as a cell: the points, then the code, in parentheses
// when excluded: "3", "2.5", "(13 DNC)".
std::string scoreText(const RaceScore& score);
void appendScoreText(std::string& out, const RaceScore& score);

// The standings' place: "3", or "=3" for a place shared.
std::string placeText(const Standing& standing);
void appendPlaceText(std::string& out, const Standing& standing);

// Where a form of the standings goes as it is made: each piece of its
// text in turn, so that a large page is never held whole.
using TextPieces = std::function<void(std::string_view)>;

// The table, in UTF-8: the races above it, then place, sail number, helm,
// class, each race's score, total and nett.
std::string seriesText(const SeriesStandings& series);
void writeSeriesText(const SeriesStandings& series, const TextPieces& write);

// Rank,SailNo,Helm,Crew,Class,R1,...,Total,Nett with a line for each boat.
std::string seriesCsv(const SeriesStandings& series);
void writeSeriesCsv(const SeriesStandings& series, const TextPieces& write);

// The standings as one HTML page that reads on a phone.
std::string seriesPage(const SeriesStandings& series);
void writeSeriesPage(const SeriesStandings& series, const TextPieces& write);

// A season's standings, each fleet's in turn, in each form. A season
// without fleets is one series without a heading, written as above.
//   text: each fleet's table as seriesText writes it, headed by its name,
//         a blank line between fleets;
//   CSV:  one table, Fleet,Rank,SailNo,Helm,Crew,Class, the races any of
//         the fleets sailed, Total,Nett; a race a fleet did not sail is an
//         empty cell;
//   page: one page, each fleet's table under its name.
std::string seasonText(const std::vector<SeriesStandings>& season);
void writeSeasonText(const std::vector<SeriesStandings>& season, const TextPieces& write);
std::string seasonCsv(const std::vector<SeriesStandings>& season);
void writeSeasonCsv(const std::vector<SeriesStandings>& season, const TextPieces& write);
std::string seasonPage(const std::vector<SeriesStandings>& season);
void writeSeasonPage(const std::vector<SeriesStandings>& season, const TextPieces& write);

}  // namespace halvex
