// The fleets screen: the race's fleets in starting order, each with its
// name, class flag, rule and start, and how the race's starts are run.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/race_data.h"
#include "ui/fields.h"
#include "ui/key_table.h"

namespace halvex {

// The keys that move through the screen, add, remove and order the fleets,
// and leave it.
extern const std::span<const ScreenKey> fleetsKeys;

void editFleets();

// The lap rule as the screens name it ("As written").
std::string lapRuleName(LapRule rule);

// The lap rule's field of choices at the place: blank while edited, the
// first letters of a rule choose it, row 25 names the rules meanwhile. A
// text that names none is refused and endKey is then endNone.
LapRule editLapRule(LapRule rule, const FieldPlace& place, std::int16_t& endKey);

// Removes a fleet from the starting order. The boats put in it by hand go
// back to the rules, and those put by hand in a fleet after it follow that
// fleet to its new number.
void removeFleet(int fleet);

// Swaps two fleets in the starting order; the boats put by hand in either
// follow their fleet.
void swapFleets(int first, int second);

}  // namespace halvex
