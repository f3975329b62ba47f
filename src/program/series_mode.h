// halvex --series: a club's races scored as one series, the standings on
// standard output, without the terminal.
#pragma once

#include <string>
#include <vector>

#include "series/series.h"

namespace halvex {

// One fleet's series as the season's races are read: the fleet's name as
// its first race has it (empty for the races without fleets), the races
// it sailed (their numbers in the season, from 0) and the tally of its
// boats. The two boats of one race taken for one are named as soon as they
// are met, since a race's record goes once the tally has it.
struct FleetSeries {
    std::string name;
    std::vector<std::size_t> races;
    SeriesTally tally;
    std::string sameBoatFirst, sameBoatSecond;
};

// The season as its races are read: the races' names and dates, the file
// each was read from, and a series for each fleet, in the order the fleets
// were first met. A fleet is the same fleet from race to race when its
// name is, compared as class names are; the boats of a race without
// fleets are a fleet of their own, without a name, unless that one fleet
// was given a name.
struct SeriesRaces {
    std::vector<RaceOutcome> races;  // without their boats
    std::vector<std::string> files;
    std::vector<FleetSeries> fleets;
};

// Reads each race file in the order given, scores it as the results list
// it and adds each fleet's boats to the fleet's series; a race with
// nothing to score is told and left out, and so is a fleet of it with
// boats but nothing to score (a fleet without boats did not sail the
// race). 0 when all could be read, or the status of the first that cannot,
// or that has two fleets the series would take for one (told).
int readRaces(const std::vector<std::string>& files, SeriesRaces& read);

// The words after --series: options and the race files, in the order the
// races were sailed. Returns the exit status: 0 written, 1 a bad option or
// a race file that cannot be read (told on standard error, nothing
// written), 2 no race in the series with anything to score, or no fleet
// of the name --fleet gives.
int runSeries(const std::vector<std::string>& words);

}  // namespace halvex
