// The competitor picker: all 200 competitors listed 19 to a page with a
// bar, to jump to one from the competitor editor.
#pragma once

#include <cstdint>

namespace halvex {

// The number of list rows on screen.
constexpr int pickerRows = 19;

// Returns the competitor under the bar after Enter, or current after
// Escape. The list is drawn over the caller's screen, which the caller
// draws again afterwards.
std::int16_t pickCompetitor(std::int16_t current);

}  // namespace halvex
