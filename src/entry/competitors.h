// The competitor editor: one competitor's record at a time, the class
// lookup that fills in the handicap, the finish time from the clock, and
// blanking a record.
#pragma once

#include <cstdint>
#include <span>

#include "ui/key_table.h"

namespace halvex {

// The editor's keys: its key bar and what each key does.
extern const std::span<const ScreenKey> competitorEditorKeys;

// Starts at competitor number; number holds the last competitor shown when
// the officer leaves the editor.
void editCompetitors(std::int16_t& number);

// Sets the competitor's handicap from the first class in the table whose
// name matches the competitor's class (blanks and letter case ignored on
// the competitor's side); no match leaves it as it was and says so on row
// 25. A blank class is not looked up.
void lookupHandicap(std::int16_t number);

// Asks "Are you sure" and after Y blanks the record in its place; laps and
// result code stay.
void deleteCompetitor(std::int16_t number);

}  // namespace halvex
