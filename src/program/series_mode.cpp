// The series from the command line: the options read, each race file
// loaded and scored in turn as --csv would score it, and the standings
// written in the form asked for only once every file has been read.
#include "program/series_mode.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "core/race_data.h"
#include "core/text.h"
#include "errors/notice.h"
#include "platform/cp437.h"
#include "program/command_line.h"
#include "results/calculate.h"
#include "series/race_outcome.h"
#include "series/series_output.h"

namespace halvex {

namespace {

enum class SeriesFormat { text, csv, html };

struct SeriesOptions {
    DiscardRule discards = defaultDiscards;
    SeriesFormat format = SeriesFormat::text;
    std::optional<std::string> fleet;  // the one fleet to score, as typed (UTF-8)
    std::vector<std::string> raceFiles;
};

const char* const seriesUsage =
    "usage: halvex --series [--discards R:N,...|0] [--format text|csv|html] [--fleet NAME] RACE.HVX ...";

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
        if (name != "--discards" && name != "--format" && name != "--fleet") return refuse("unknown option " + word);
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
        } else if (name == "--fleet") {
            options.fleet = value;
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

// The fleet's series in the season, a new one when the fleet is new to it.
FleetSeries& fleetSeries(SeriesRaces& read, const std::string& name) {
    const std::string key = comparedForm(name);
    for (FleetSeries& fleet : read.fleets) {
        if (comparedForm(fleet.name) == key) return fleet;
    }
    read.fleets.push_back({name, {}, {}, {}, {}});
    return read.fleets.back();
}

// The race's boats of the fleet, added to its series as race `race` of the
// season.
void addFleetRace(FleetSeries& fleet, const std::vector<RaceBoatView>& boats, std::size_t race) {
    const bool metTwiceBefore = fleet.tally.sameBoatTwice.has_value();
    addRace(fleet.tally, boats);
    fleet.races.push_back(race);
    if (fleet.tally.sameBoatTwice && !metTwiceBefore) {
        fleet.sameBoatFirst = boatName(boats[fleet.tally.sameBoatTwice->first]);
        fleet.sameBoatSecond = boatName(boats[fleet.tally.sameBoatTwice->second]);
    }
}

// Two fleets of the race in memory that the series would take for one: told,
// naming the file. 1 then, else 0.
int refuseFleetsAlike(const std::string& file) {
    for (int k = 2; k <= fleetCount; ++k) {
        for (int j = 1; j < k; ++j) {
            if (comparedForm(seriesFleetName(j)) != comparedForm(seriesFleetName(k))) continue;
            return tell(file, {"fleets " + shown(seriesFleetName(j)) + " and " + shown(seriesFleetName(k)) +
                               " are one fleet to the series: give each fleet a name of its own."});
        }
    }
    return 0;
}

// Fleet k of the race, the season's next, added to the fleet's series:
// true when it sailed the race (fleetBoats is room for its boats). A fleet with boats but nothing to
// score is told and left out, as a race is.
bool addFleetOfRace(SeriesRaces& read, const ScoredRace& race, int k, const std::string& file,
                    std::vector<RaceBoatView>& fleetBoats) {
    fleetBoats.clear();
    bool scored = false;
    for (std::size_t b = 0; b < race.boats.size(); ++b) {
        if (race.fleets[b] != k) continue;
        fleetBoats.push_back(race.boats[b]);
        scored = scored || race.boats[b].finished || !race.boats[b].resultCode.empty();
    }
    if (fleetBoats.empty()) return false;
    if (!scored) {
        tell(file, {shown(seriesFleetName(k)) +
                    ": there is not enough information to calculate the fleet's results; the fleet's series leaves "
                    "the race out."});
        return false;
    }
    addFleetRace(fleetSeries(read, seriesFleetName(k)), fleetBoats, read.races.size());
    return true;
}

}  // namespace

int readRaces(const std::vector<std::string>& files, SeriesRaces& read) {
    ScoredRace race;                       // each race in turn, in the same buffers
    std::vector<RaceBoatView> fleetBoats;  // and each of its fleets
    for (const std::string& file : files) {
        if (int status = loadRaceForCommandLine(file); status != 0) return status;
        // As every command-line mode does: the race is scored, and the note
        // says how.
        if (const int blanks = finishersScoredAsOneLap(); blanks > 0) tell(file, {finishersWithoutLapsNote(blanks)});
        if (!scoreRaceBoats(race)) {
            tell(file, {"There is not enough information to calculate the results; the series leaves the race out."});
            continue;
        }
        if (!raceHasFleets()) {
            // Counted as a race without fleets always was.
            addFleetRace(fleetSeries(read, seriesFleetName(1)), race.boats, read.races.size());
        } else {
            if (int status = refuseFleetsAlike(file); status != 0) return status;
            bool sailed = false;
            for (int k = 1; k <= fleetCount; ++k) sailed = addFleetOfRace(read, race, k, file, fleetBoats) || sailed;
            if (!sailed) continue;
        }
        read.races.push_back({raceName, raceDate, {}});
        read.files.push_back(file);
    }
    return 0;
}

namespace {

// The heading of the standings of the boats of races without fleets, in a
// season that has fleets.
const char* const withoutFleetsHeading = "Races without fleets";

int tellSameBoatTwice(const SeriesRaces& read, const FleetSeries& fleet, const SameBoatTwice& twice) {
    return tell(read.files[fleet.races[twice.race]],
                {shown(fleet.sameBoatFirst) + " and " + shown(fleet.sameBoatSecond) +
                 " are one boat to the series: give each boat a sail number or class of its own."});
}

// The fleet --fleet names, or none when no fleet of the season has that
// name (told).
FleetSeries* namedFleet(SeriesRaces& read, const std::string& typed) {
    std::string name;
    if (utf8ToCp437(typed, name)) {
        for (FleetSeries& fleet : read.fleets) {
            if (comparedForm(fleet.name) == comparedForm(name)) return &fleet;
        }
    }
    std::string known;
    for (const FleetSeries& fleet : read.fleets) {
        if (fleet.name.empty()) continue;
        known += (known.empty() ? "" : ", ") + shown(fleet.name);
    }
    const std::string said = "--fleet " + typed + ": no fleet of these races has that name; " +
                             (known.empty() ? std::string("they have no fleets") : "their fleets are " + known);
    std::fprintf(stderr, "halvex: --series: %s.\n", terminalText(said).c_str());
    return nullptr;
}

void writeStandings(SeriesFormat format, const std::vector<SeriesStandings>& season, const TextPieces& write) {
    switch (format) {
        case SeriesFormat::csv: return writeSeasonCsv(season, write);
        case SeriesFormat::html: return writeSeasonPage(season, write);
        case SeriesFormat::text: break;
    }
    writeSeasonText(season, write);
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
    std::vector<FleetSeries*> chosen;
    if (options.fleet) {
        FleetSeries* named = namedFleet(read, *options.fleet);
        if (named == nullptr) return 2;
        chosen.push_back(named);
    } else {
        for (FleetSeries& fleet : read.fleets) chosen.push_back(&fleet);
    }
    // A season without fleets is written as it always was; in one with
    // fleets each fleet's standings are headed by its name.
    const bool headed = !(read.fleets.size() == 1 && read.fleets.front().name.empty());
    std::vector<SeriesStandings> standings;
    for (FleetSeries* fleet : chosen) {
        SeriesScores scores = scoreSeries(std::move(fleet->tally), options.discards);
        if (scores.sameBoatTwice) return tellSameBoatTwice(read, *fleet, *scores.sameBoatTwice);
        SeriesStandings& series = standings.emplace_back();
        series.discards = discardsFor(options.discards, static_cast<int>(fleet->races.size()));
        for (std::size_t r : fleet->races) {
            series.races.push_back(read.races[r]);
            series.raceNumbers.push_back(static_cast<int>(r + 1));
        }
        series.standings = std::move(scores.standings);
        if (headed) series.fleet = fleet->name.empty() ? withoutFleetsHeading : fleet->name;
    }
    // Written as it is made. A failed write is told by the caller, which
    // flushes standard output.
    bool written = true;
    writeStandings(options.format, standings, [&](std::string_view piece) {
        written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    });
    return written ? 0 : 1;
}

}  // namespace halvex
