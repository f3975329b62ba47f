// The class handicap table: read from handicap.dat at start-up, edited one
// class at a time from the Options menu, and sorted by class name and
// saved whenever that editor is left.
#pragma once

#include <cstdint>
#include <span>

#include "ui/key_table.h"

namespace halvex {

// The table's file name. It is read from the directory the program was
// started in, or where there is none from the table shipped with the
// program, and always saved in the start directory.
inline constexpr const char* handicapFileName = "handicap.dat";

// The editor's keys: its key bar and what each key does.
extern const std::span<const ScreenKey> classTableKeys;

void loadHandicaps();
void editHandicaps();
// Named classes in ascending order of name, then the entries without a name
// (each keeping its number).
void tidyHandicaps();
// Sorts entries lo to hi by class name in place (a quicksort that swaps
// through entry 0).
void sortHandicaps(std::int16_t lo, std::int16_t hi);
void saveHandicaps();

}  // namespace halvex
