// The time sheet, a stopwatch page for the finish line: each Space notes
// the time of day, eight to the page, the oldest dropped once it is full.
// The times live only on the screen.
#include "timing/time_sheet.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/race_data.h"
#include "platform/platform.h"
#include "ui/screen.h"

namespace halvex {

namespace {

constexpr int timesShown = 8;
constexpr int firstTimeRow = 9;
constexpr int timeColumn = 30;

}  // namespace

void timeSheet() {
    setTextColours(normalForeground, screenBackground);
    clearScreen();
    showFileName();
    std::int16_t column = 0;
    std::int16_t row = 0;
    drawWindow(column, row, 23, 11, "TimeSheet", true);
    setTextColours(normalForeground, screenBackground);
    putTextAt(23, 15, "Space = Record race timer on screen \xDD Esc = exit");
    // The times belong inside the window, in its colours.
    setColours(normalForeground, windowBackground);
    std::array<std::string, timesShown> times;
    int count = 0;
    for (;;) {
        std::string key = waitKey();
        if (key == keyCodes.escape) return;
        if (key != " ") continue;
        std::string time = clockText();
        if (count < timesShown) {
            times[static_cast<std::size_t>(count)] = time;
            putTextAt(firstTimeRow + count, timeColumn, time);
            ++count;
            continue;
        }
        for (std::size_t i = 0; i + 1 < times.size(); ++i) times[i] = times[i + 1];
        times.back() = time;
        for (int i = 0; i < timesShown; ++i) {
            putTextAt(firstTimeRow + i, timeColumn, times[static_cast<std::size_t>(i)] + "    ");
        }
        putTextAt(firstTimeRow + timesShown, timeColumn, std::string(6, ' '));
    }
}

}  // namespace halvex
