// The race information form: name, date, race officer and start time, and
// the way to the fleets screen.
#pragma once

#include <span>

#include "ui/key_table.h"

namespace halvex {

// The keys that move through the form, open the fleets screen and leave it.
extern const std::span<const ScreenKey> raceInfoKeys;

void editRaceInfo();

}  // namespace halvex
