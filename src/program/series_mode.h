// halvex --series: a club's races scored as one series, the standings on
// standard output, without the terminal.
#pragma once

#include <string>
#include <vector>

namespace halvex {

// The words after --series: options and the race files, in the order the
// races were sailed. Returns the exit status: 0 written, 1 a bad option or
// a race file that cannot be read (told on standard error, nothing
// written), 2 no race in the series with anything to score.
int runSeries(const std::vector<std::string>& words);

}  // namespace halvex
