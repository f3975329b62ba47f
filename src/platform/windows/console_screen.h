// What the console window shows: the program's cells as the console's
// character cells, and the notice that stands in for the screen while the
// window is too small for it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace halvex {

// The console's colour attribute for palette foreground 0 to 15 on
// background 0 to 15. The palette's order is the console's own; a
// background above 7 shows as the value minus 8, as on the terminal.
WORD consoleAttributes(int foreground, int background);

// One cell: its code page 437 byte as the Unicode character that shows it
// (the frames and shades alike in the classic console and Windows Terminal).
CHAR_INFO consoleCell(const Cell& cell);

// The notice, word-wrapped to a window of the given size: at most rows
// lines of at most columns characters each.
std::vector<std::string> noticeLines(std::string_view notice, int columns, int rows);

}  // namespace halvex
