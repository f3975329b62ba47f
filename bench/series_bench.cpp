// What a season's standings cost: 30 race files of 200 competitors each,
// every field filled, scored as one series by `halvex --series` as a whole
// process beside `cat` reading the same files (the least any program can
// cost to read them), in each of the three forms; and inside the program,
// where the time goes: the races read and scored (and of that, the
// race-file channel's part: the files opened and their lines read), then
// the series.
//
//   bench_series path/to/halvex [runs]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "full_race.h"
#include "platform/platform.h"
#include "program/series_mode.h"
#include "series/series_output.h"

namespace {

constexpr int seasonRaces = 30;

// Race `race` of the season: the full race with the finishes shuffled
// from race to race, a few boats retired, one on race duty and a few
// missing, so that every rule of the scoring has work to do.
void fillSeasonRace(int race) {
    using namespace halvex;
    resetRaceData();
    bench::fillRace();
    raceName = "Autumn Series Race " + std::to_string(race);
    for (int k = 1; k <= maxCompetitors; ++k) {
        Competitor& c = competitors[k];
        c.finishTime = 39600 + 3000 + (k * 37 + race * 101) % 997;
        c.resultCode = (k + race) % 23 == 0 ? "DNF" : k == race ? "DUT" : "";
    }
    // Two boats missing from each race, different ones each time: the last
    // entries moved into their places.
    for (int gone : {race, race + 100}) {
        competitors[gone] = competitors[maxCompetitors - (gone == race ? 0 : 1)];
    }
    blankCompetitor(competitors[maxCompetitors]);
    blankCompetitor(competitors[maxCompetitors - 1]);
}

// The season's race files in the folder, in the order they were sailed.
std::vector<std::string> writeSeason(const std::string& folder) {
    using namespace halvex;
    std::vector<std::string> files;
    for (int race = 1; race <= seasonRaces; ++race) {
        fillSeasonRace(race);
        installErrorTrap();
        dataPath = folder + "/";
        raceFileName = "R" + std::to_string(race);
        const std::string file = dataFileName(raceFileExtension);
        if (!saveRace(file)) {
            std::fprintf(stderr, "could not write %s\n", file.c_str());
            std::exit(1);
        }
        files.push_back(file);
    }
    return files;
}

std::vector<std::string> command(const std::vector<std::string>& head, const std::vector<std::string>& files) {
    std::vector<std::string> words = head;
    words.insert(words.end(), files.begin(), files.end());
    return words;
}

// Inside the program, through the loop --series reads the files with: the
// times of reading and scoring the races (each added to the series' tally
// as it is read), and of scoring the series and writing its table; and of
// the files' lines alone, read through the race-file channel as every load
// reads them.
struct InsideFigures {
    std::vector<double> races, series, channel;
};

void timeInsideProgram(const std::vector<std::string>& files, int runs, InsideFigures& figures) {
    using namespace halvex;
    for (int i = 0; i < runs; ++i) {
        SeriesRaces season;
        auto start = bench::Clock::now();
        if (readRaces(files, season) != 0 || season.races.size() != files.size()) std::exit(1);
        figures.races.push_back(bench::millisecondsSince(start));
        start = bench::Clock::now();
        SeriesStandings standings;
        standings.races = std::move(season.races);
        standings.standings = scoreSeries(std::move(season.fleets.front().tally), defaultDiscards).standings;
        const std::string text = seriesText(standings);
        figures.series.push_back(bench::millisecondsSince(start));
        if (text.empty()) std::exit(1);
        start = bench::Clock::now();
        std::size_t lines = 0;
        for (const std::string& file : files) {
            clearErrorState();
            openForReading(file);
            RaceFileLines read;
            readChannelLines(read);
            lines += read.lines.size();
            closeChannel();
            if (errorFlag) std::exit(1);
        }
        figures.channel.push_back(bench::millisecondsSince(start));
        if (lines == 0) std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s path/to/halvex [runs]\n", argv[0]);
        return 2;
    }
    const std::string halvexPath = std::filesystem::absolute(argv[1]).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    const std::string folder = bench::makeTempFolder("halvex-bench");
    if (folder.empty()) {
        std::perror("a temporary folder");
        return 1;
    }
    const std::vector<std::string> files = writeSeason(folder);
    std::uintmax_t bytes = 0;
    for (const std::string& file : files) bytes += std::filesystem::file_size(file);

    const char* formats[] = {"text", "csv", "html"};
    std::vector<double> series[3], cat, start;
    for (int i = 0; i < runs; ++i) {
        for (int f = 0; f < 3; ++f) {
            series[f].push_back(bench::runProcess(command({halvexPath, "--series", "--format", formats[f]}, files)));
        }
        cat.push_back(bench::runProcess(command({"/bin/cat"}, files)));
        start.push_back(bench::runProcess({halvexPath, "--version"}));
    }
    InsideFigures inside;
    timeInsideProgram(files, runs, inside);
    std::filesystem::remove_all(folder);

    std::printf("a season of %d races of %d competitors, %ju bytes, median of %d\n", seasonRaces,
                halvex::maxCompetitors, bytes, runs);
    std::printf("%-40s %9s %7s %10s\n", "", "median", "ratio", "target");
    for (int f = 0; f < 3; ++f) {
        const std::string what = std::string("halvex --series --format ") + formats[f];
        std::printf("%-40s %6.3f ms %6.2fx %10s\n", what.c_str(), bench::median(series[f]),
                    bench::median(series[f]) / bench::median(cat), "within 4x");
    }
    std::printf("%-40s %6.3f ms\n", "cat of the same files", bench::median(cat));
    std::printf("%-40s %6.3f ms %6.2fx\n", "halvex --version (its start alone)", bench::median(start),
                bench::median(start) / bench::median(cat));
    std::printf("inside the program:\n");
    std::printf("%-40s %6.3f ms\n", "the 30 races read and scored", bench::median(inside.races));
    std::printf("%-40s %6.3f ms\n", "  of that, their lines read (channel)", bench::median(inside.channel));
    std::printf("%-40s %6.3f ms\n", "the series scored and its table written", bench::median(inside.series));
    return 0;
}
