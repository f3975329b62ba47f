// The competitor picker: all 200 competitors listed 19 to a page with a
// bar, to jump to one from the competitor editor.
#pragma once

#include <cstdint>
#include <span>

#include "ui/key_table.h"

namespace halvex {

// The number of list rows on screen.
constexpr int pickerRows = 19;

// The list's keys: its hint line and what each key does.
extern const std::span<const ScreenKey> pickerKeys;

// Returns the competitor under the bar after Enter, or current after
// Escape. The list is drawn over the caller's screen, which the caller
// draws again afterwards.
std::int16_t pickCompetitor(std::int16_t current);

}  // namespace halvex
