// The race the file benchmarks work on: the most competitors the program
// takes, with every field filled, so that a file is as large as it gets.
#pragma once

namespace bench {

// Fills halvex's race data (after resetRaceData) with that race.
void fillRace();

}  // namespace bench
