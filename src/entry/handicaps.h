// The class handicap table: read from handicap.dat at start-up, edited one
// class at a time from the Options menu, sorted by class name when that
// editor is left and saved when that changed it, or made anew from a
// published list.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/race_data.h"
#include "errors/notice.h"
#include "ui/key_table.h"

namespace halvex {

// The table's file name. It is read from the directory the program was
// started in, or where there is none from the table shipped with the
// program, and always saved in the start directory.
inline constexpr const char* handicapFileName = "handicap.dat";

// The editor's keys: its key bar and what each key does.
extern const std::span<const ScreenKey> classTableKeys;

// What a load found besides the classes: the file it read, how many of its
// entries name a class, and whether the file ends after a class name, where
// that class's number should stand.
struct HandicapsRead {
    std::string file;  // as the officer is told of it: the bare name for the start directory's
    int classes = 0;
    bool cutOff = false;
};

// Fills the table from the file; a table that cannot be read is told of
// here and left as it was. A file cut off after a class name keeps every
// class read, the last without a number, and only says so in its result.
HandicapsRead loadHandicaps();
// What is told of a table cut off after a class name: the file and the
// count of classes read.
Notice cutOffTableNotice(const HandicapsRead& read);
// At start: a box that says the table is damaged, naming the file and the
// count of classes read, and waits for a key, when the file was cut off;
// nothing otherwise.
void tellHandicapsRead(const HandicapsRead& read);
// Leaving tidies the table, and saves it when it is not the table the
// editor found (an edit, or a sort that changed the order).
void editHandicaps();
// Named classes in ascending order of name (character code by character
// code), then the entries without a name or named "0" (each keeping its
// number, the name blanked).
void tidyHandicaps();
// Sorts entries lo to hi by class name in place (a quicksort that swaps
// through entry 0).
void sortHandicaps(std::int16_t lo, std::int16_t hi);
// The table as handicap.dat holds it: every entry, its name in 20
// characters and its number, two CR LF lines each.
std::string handicapFileText();
// The table made anew from the classes (at most maxClasses of them), blank
// entries after them, and tidied as the editor leaves it.
void setHandicaps(std::span<const HandicapEntry> classes);
// Writes handicapFileText() into handicap.dat in the start directory.
void saveHandicaps();

}  // namespace halvex
