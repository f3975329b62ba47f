// The 80x25 cell buffer and the console procedures that draw into it.
#include "platform/platform.h"

#include <algorithm>

namespace halvex {

// Holds the screen as cells in memory; the procedures here change its cells, cursor and colours
// and send nothing to a terminal themselves. Cursor positions count from 1 and are lowered by one
// only to index a cell. Colours stay set until changed, and both writing and clearing use them.
ScreenBuffer screen;

namespace {

Cell blankCell() {
    Cell c;
    c.character = ' ';
    c.foreground = screen.foreground;
    c.background = screen.background;
    return c;
}

}  // namespace

void putText(std::string_view text) {
    for (char ch : text) {
        if (screen.cursorRow > screenRows) return;
        Cell& cell = screen.cells[screen.cursorRow - 1][screen.cursorColumn - 1];
        cell.character = static_cast<std::uint8_t>(ch);
        cell.foreground = screen.foreground;
        cell.background = screen.background;
        // The cursor wraps as soon as the last column is filled, so 80 characters from column 1
        // leave it at column 1 of the next row.
        if (screen.cursorColumn < screenColumns) {
            ++screen.cursorColumn;
        } else if (screen.cursorRow < screenRows) {
            screen.cursorColumn = 1;
            ++screen.cursorRow;
        } else {
            return;  // bottom-right corner: never scroll
        }
    }
}

void newLine() {
    screen.cursorColumn = 1;
    if (screen.cursorRow < screenRows) ++screen.cursorRow;
}

void moveCursor(int row, int column) {
    // Row 0 becomes 1 and row 30 becomes 25, which keeps putText's indexing inside the buffer.
    screen.cursorRow = std::clamp(row, 1, screenRows);
    screen.cursorColumn = std::clamp(column, 1, screenColumns);
}

void moveCursor(int row, int column, bool visible) {
    moveCursor(row, column);
    screen.cursorShown = visible;
}

void showCursor(bool visible) { screen.cursorShown = visible; }

void setTextColours(int foreground, int background) {
    screen.foreground = static_cast<std::uint8_t>(foreground & 15);
    screen.background = static_cast<std::uint8_t>(background & 15);
}

void clearScreen() {
    // Takes the current colours, so set them before clearing.
    Cell blank = blankCell();
    for (auto& row : screen.cells) std::fill(std::begin(row), std::end(row), blank);
    screen.cursorRow = 1;
    screen.cursorColumn = 1;
}

int cursorRow() { return screen.cursorRow; }
int cursorColumn() { return screen.cursorColumn; }

}  // namespace halvex
