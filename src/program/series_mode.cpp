// The series from the command line: the options read, each race file
// loaded and scored in turn as --csv would score it, and the standings
// written in the form asked for only once every file has been read.
#include "program/series_mode.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "core/race_data.h"
#include "errors/notice.h"
#include "platform/cp437.h"
#include "program/command_line.h"
#include "series/race_outcome.h"
#include "series/series_output.h"

namespace halvex {

namespace {

enum class SeriesFormat { text, csv, html };

struct SeriesOptions {
    DiscardRule discards = defaultDiscards;
    SeriesFormat format = SeriesFormat::text;
    std::vector<std::string> raceFiles;
};

const char* const seriesUsage = "usage: halvex --series [--discards R:N,...|0] [--format text|csv|html] RACE.HVX ...";

int refuse(const std::string& why) {
    std::fprintf(stderr, "halvex: --series: %s\n%s\n", terminalText(why).c_str(), seriesUsage);
    return 1;
}

std::optional<SeriesFormat> formatFromName(const std::string& name) {
    if (name == "text") return SeriesFormat::text;
    if (name == "csv") return SeriesFormat::csv;
    if (name == "html") return SeriesFormat::html;
    return std::nullopt;
}

// The options, given as "--name value" or "--name=value", anywhere before
// "--"; every other word is a race file. 0, or the status of a refusal.
int readOptions(const std::vector<std::string>& words, SeriesOptions& options) {
    bool optionsEnded = false;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& word = words[k];
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            options.raceFiles.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (name != "--discards" && name != "--format") return refuse("unknown option " + word);
        std::string value;
        if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (k + 1 < words.size()) {
            value = words[++k];
        } else {
            return refuse(name + " needs a value");
        }
        if (name == "--discards") {
            const auto rule = discardRuleFromText(value);
            if (!rule) {
                return refuse(
                    "--discards takes races:discards steps, races rising and fewer discards than races "
                    "(for example 4:1,6:2,9:3), or 0 for none, not '" +
                    value + "'");
            }
            options.discards = *rule;
        } else {
            const auto format = formatFromName(value);
            if (!format) return refuse("--format takes text, csv or html, not '" + value + "'");
            options.format = *format;
        }
    }
    if (options.raceFiles.empty()) return refuse("no race files given");
    return 0;
}

// A text of the program's on standard error.
std::string shown(const std::string& text) { return cp437ToUtf8(printableText(text)); }

}  // namespace

int readRaces(const std::vector<std::string>& files, SeriesRaces& read) {
    ScoredRace race;  // each race in turn, in the same buffers
    for (const std::string& file : files) {
        if (int status = loadRaceForCommandLine(file); status != 0) return status;
        if (!scoreRaceBoats(race)) {
            tell(file, {"There is not enough information to calculate the results; the series leaves the race out."});
            continue;
        }
        const bool metTwiceBefore = read.tally.sameBoatTwice.has_value();
        addRace(read.tally, race.boats);
        if (read.tally.sameBoatTwice && !metTwiceBefore) {
            read.sameBoatFirst = boatName(race.boats[read.tally.sameBoatTwice->first]);
            read.sameBoatSecond = boatName(race.boats[read.tally.sameBoatTwice->second]);
        }
        read.races.push_back({raceName, raceDate, {}});
        read.files.push_back(file);
    }
    return 0;
}

namespace {

int tellSameBoatTwice(const SeriesRaces& read, const SameBoatTwice& twice) {
    return tell(read.files[twice.race], {shown(read.sameBoatFirst) + " and " + shown(read.sameBoatSecond) +
                                         " are one boat to the series: give each boat a sail number or class "
                                         "of her own."});
}

void writeStandings(SeriesFormat format, const SeriesStandings& series, const TextPieces& write) {
    switch (format) {
        case SeriesFormat::csv: return writeSeriesCsv(series, write);
        case SeriesFormat::html: return writeSeriesPage(series, write);
        case SeriesFormat::text: break;
    }
    writeSeriesText(series, write);
}

}  // namespace

int runSeries(const std::vector<std::string>& words) {
    SeriesOptions options;
    if (int status = readOptions(words, options); status != 0) return status;
    SeriesRaces read;
    if (int status = readRaces(options.raceFiles, read); status != 0) return status;
    if (read.races.empty()) {
        std::fprintf(stderr, "halvex: --series: no race of the series has anything to score.\n");
        return 2;
    }
    SeriesScores scores = scoreSeries(std::move(read.tally), options.discards);
    if (scores.sameBoatTwice) return tellSameBoatTwice(read, *scores.sameBoatTwice);
    SeriesStandings series;
    series.discards = discardsFor(options.discards, static_cast<int>(read.races.size()));
    series.races = std::move(read.races);
    series.standings = std::move(scores.standings);
    // Written as it is made. A failed write is told by the caller, which
    // flushes standard output.
    bool written = true;
    writeStandings(options.format, series, [&](std::string_view piece) {
        written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    });
    return written ? 0 : 1;
}

}  // namespace halvex
