// The File menu: loading and saving race files, the two exports and the
// list of race files, with the one file-name dialog they share.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halvex {

// What a File menu item runs; true leaves the File menu for the main menu.
using FileMenuAction = bool (*)();

// The File menu, with the File menu table loaded: its items run the given
// actions in menu order, and the item after them goes back. Returns after
// a load or save that worked, or when the officer goes back to the main
// menu.
void fileMenu(std::span<const FileMenuAction> actions);

// The items the File menu has of its own. A load or a save that worked
// returns true.
bool loadFromMenu();
bool saveFromMenu();
bool directoryFromMenu();

// Loads the race file at path (a name, or a folder and a name, with or
// without ".HVX") as Load Race does, asking first when the race in memory
// has changes no race file holds; its folder and name become the current
// file's. True when the race was loaded.
bool loadFromCommandLine(const std::string& path);

// The file-name dialog for an export, and the checks of what was typed.
// True when the export may be written.
bool askExportName(std::string_view title);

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
