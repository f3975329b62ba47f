// Scoring a race file from a script: the CSV export, the HTML page or the
// printed result list of a race file on standard output, without the
// terminal, so it works in a pipe and from cron.
#pragma once

#include <string>

namespace halvex {

// True for the words that choose one of these modes: --csv, --html,
// --results.
bool commandLineMode(const std::string& word);

// Loads the race file, scores it and writes the chosen output. Returns the
// exit status: 0 done, 1 the file could not be read (the reason on
// standard error), 2 nothing in the race to score.
int runCommandLine(const std::string& mode, const std::string& path);

// Loads the race file into memory as these modes do, without the terminal
// (the series reads its races through here). Returns 0 when it is loaded,
// 1 when it cannot be read (the reason, naming the file, on standard
// error).
int loadRaceForCommandLine(const std::string& path);

}  // namespace halvex
