// halvex --series: a club's races scored as one series, the standings on
// standard output, without the terminal.
#pragma once

#include <string>
#include <vector>

#include "series/series.h"

namespace halvex {

// The series as its races are read: the races' names and dates, the file
// each was read from, and the tally of their boats. The two boats of one
// race taken for one are named as soon as they are met, since a race's
// record goes once the tally has it.
struct SeriesRaces {
    std::vector<RaceOutcome> races;  // without their boats
    std::vector<std::string> files;
    SeriesTally tally;
    std::string sameBoatFirst, sameBoatSecond;
};

// Reads each race file in the order given, scores it as the results list
// it and adds it to the series; a race with nothing to score is told and
// left out. 0 when all could be read, or the status of the first that
// cannot (told).
int readRaces(const std::vector<std::string>& files, SeriesRaces& read);

// The words after --series: options and the race files, in the order the
// races were sailed. Returns the exit status: 0 written, 1 a bad option or
// a race file that cannot be read (told on standard error, nothing
// written), 2 no race in the series with anything to score.
int runSeries(const std::vector<std::string>& words);

}  // namespace halvex
