// The time sheet, a stopwatch page for the finish line: each Space notes
// the time of day, eight to the page, the oldest dropped once it is full.
// The times live only on the screen. Its keys and their hint line are one
// table.
#include "timing/time_sheet.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/race_data.h"
#include "platform/platform.h"
#include "ui/key_table.h"
#include "ui/screen.h"

namespace halvex {

namespace {

constexpr int timesShown = 8;
constexpr int firstTimeRow = 9;
constexpr int timeColumn = 30;

// The times noted so far, oldest first.
struct SheetPage {
    std::array<std::string, timesShown> times;
    int count = 0;
};
SheetPage page;

AfterKey noteTime() {
    std::string time = clockText();
    if (page.count < timesShown) {
        page.times[static_cast<std::size_t>(page.count)] = time;
        putTextAt(firstTimeRow + page.count, timeColumn, time);
        ++page.count;
        return AfterKey::stay;
    }
    for (std::size_t i = 0; i + 1 < page.times.size(); ++i) page.times[i] = page.times[i + 1];
    page.times.back() = time;
    for (int i = 0; i < timesShown; ++i) {
        putTextAt(firstTimeRow + i, timeColumn, page.times[static_cast<std::size_t>(i)] + "    ");
    }
    putTextAt(firstTimeRow + timesShown, timeColumn, std::string(6, ' '));
    return AfterKey::stay;
}

AfterKey leaveSheet() { return AfterKey::leave; }

// clang-format off
const ScreenKey sheetKeys[] = {
    {"Space", &KeyCodes::space, {"Space = Record race timer on screen \xDD ", 23, 15},
     "note the time of day; eight to the page, then the oldest goes", noteTime},
    {"Escape", &KeyCodes::escape, {"Esc = exit", 23, 53}, "leave the time sheet", leaveSheet},
};
// clang-format on

}  // namespace

constinit const std::span<const ScreenKey> timeSheetKeys = sheetKeys;

void timeSheet() {
    openScreen(Opening::withStatusLine);
    std::int16_t column = 0;
    std::int16_t row = 0;
    drawWindow(column, row, 23, 11, "TimeSheet", true);
    setColours(normalForeground, screenBackground);
    drawKeyBar(timeSheetKeys);
    // The times belong inside the window, in its colours.
    setColours(normalForeground, windowBackground);
    page = {};
    const MomentKeysPassHiddenScreen crossingsPass(timeSheetKeys, noteTime);
    for (;;) {
        if (actOnKey(timeSheetKeys, waitKey()) == AfterKey::leave) return;
    }
}

}  // namespace halvex
