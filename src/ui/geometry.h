// Where things stand on the 80x25 screen: the rows and columns every screen
// shares, and the place of a centred window.
#pragma once

#include "core/time_values.h"
#include "platform/platform.h"

namespace halvex {

// Row 1: the race file name from column 1, the running clock from clockColumn.
constexpr int statusRow = 1;
constexpr int clockColumn = 73;
// The bottom row: menu descriptions, progress and validation messages.
constexpr int messageRow = screenRows;

// The middle of the screen, on which centred lines and message boxes are
// measured.
constexpr int middleColumn = screenColumns / 2;
constexpr int middleRow = screenRows / 2;

// The first column and row of a window of the given width and height (as
// drawWindow counts them) standing in the middle of the screen.
inline int centredColumn(int width) { return roundHalfEven((screenColumns - width) / 2.0); }
inline int centredRow(int height) { return roundHalfEven((screenRows - height) / 2.0); }

}  // namespace halvex
