// The File menu: loading and saving race files, the two exports and the
// list of race files, with the one file-name dialog they share.
#pragma once

#include <string>
#include <string_view>

namespace halvex {

// The File menu, with the File menu table loaded. Returns after a load or
// save that worked, or when the officer goes back to the main menu.
void fileMenu();

// Asks for the file name and the data path under the given title. Reports
// in keyResult: -4 cancelled, anything else confirmed; raceFileName and
// dataPath hold what was typed.
void askFileName(std::string_view title);

// Asks for a directory and lists its race files.
void directoryScreen();

// True for a name that may name a file: not empty, and without the
// characters a DOS file name may not hold ("/", "\", ":", "*", "?", '"',
// "<", ">", "|" and control characters).
bool validFileName(std::string_view name);

}  // namespace halvex
