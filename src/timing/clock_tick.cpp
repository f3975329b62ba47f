// The clock tick. It draws between the program's steps and puts the cursor,
// its visibility and the current colours back exactly as they were.
#include "timing/clock_tick.h"

#include "core/race_data.h"
#include "files/recovery.h"
#include "platform/platform.h"

namespace halvex {

void clockTick() {
    int row = cursorRow();
    int column = cursorColumn();
    setTextColours(normalForeground, screenBackground);
    moveCursor(1, 73, false);
    putText(clockText());
    setTextColours(currentForeground, currentBackground);
    moveCursor(row, column, cursorVisible != 0);
    keepRecoveryFile();
}

}  // namespace halvex
