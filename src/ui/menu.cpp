// The menu selector: a centred box, one item a row, a bar moved with the
// arrow keys and the highlighted item's description on row 25. Its keys
// are one table.
#include "ui/menu.h"

#include "core/race_data.h"
#include "core/time_values.h"
#include "platform/platform.h"
#include "ui/key_table.h"
#include "ui/screen.h"

namespace halvex {

// Shows the loaded menu and lets the user pick an item. loadMenu must run first: it copies a table
// into these shared globals, from which selectMenu draws the box and the bar. Each key then goes
// through selectorKeys to a procedure that takes no arguments, so the bar's place is kept in the
// file-level bar, set on entry and copied to the caller's selection after each key.
std::int16_t menuItemCount = 0;
std::array<std::string, maxMenuItems + 1> menuLabels;
std::array<std::string, maxMenuItems + 1> menuDescriptions;

// Slot 0 stays unused, and a count above maxMenuItems would write past the arrays. Labels of a
// longer earlier menu stay behind, but lie above menuItemCount.
void loadMenu(const MenuTable& table) {
    menuItemCount = static_cast<std::int16_t>(table.count);
    for (int i = 1; i <= table.count; ++i) {
        menuLabels[i] = table.items[i - 1].label;
        menuDescriptions[i] = table.items[i - 1].description;
    }
}

namespace {

struct MenuBox {
    int column;
    int row;
};

// The first label gives the width for all rows. The main menu has 9 labels of 20 characters: width
// 22 puts the box at column 29, and height 10 gives 7.5, rounded to row 8, so its items stand on
// rows 9 to 17.
MenuBox menuBox() {
    auto labelLength = static_cast<int>(menuLabels[1].size());
    return {centredColumn(labelLength + 2), centredRow(menuItemCount + 1)};
}

void drawMenu() {
    setColours(normalForeground, screenBackground);
    showFileName();
    setColours(normalForeground, screenBackground);
    showCursor(false);
    setColours(normalForeground, windowBackground);
    MenuBox box = menuBox();
    drawWindowAt(box.column, box.row, static_cast<int>(menuLabels[1].size()) + 2, menuItemCount + 1, "");
    for (int i = 1; i <= menuItemCount; ++i) putTextAt(box.row + i, box.column + 1, menuLabels[i]);
}

// The old row is repainted before the new one, so the bar still shows when both are the same row,
// as on the first draw. An item without a description leaves row 25 as it was.
void drawHighlight(std::int16_t& previous, std::int16_t selection) {
    MenuBox box = menuBox();
    setColours(normalForeground, windowBackground);
    putTextAt(box.row + previous, box.column + 1, menuLabels[previous]);
    highlightColours();
    putTextAt(box.row + selection, box.column + 1, menuLabels[selection]);
    setColours(normalForeground, windowBackground);
    if (!menuDescriptions[selection].empty()) centreText(menuDescriptions[selection], messageRow, true);
    previous = selection;
}

// The item under the bar, and the one the bar was last drawn on.
struct MenuBar {
    std::int16_t selection = 1;
    std::int16_t previous = 1;
};
MenuBar bar;

AfterKey barUp() {
    bar.selection = static_cast<std::int16_t>(bar.selection == 1 ? menuItemCount : bar.selection - 1);
    drawHighlight(bar.previous, bar.selection);
    return AfterKey::stay;
}

AfterKey barDown() {
    bar.selection = static_cast<std::int16_t>(bar.selection == menuItemCount ? 1 : bar.selection + 1);
    drawHighlight(bar.previous, bar.selection);
    return AfterKey::stay;
}

AfterKey chooseItem() { return AfterKey::leave; }

AfterKey chooseLastItem() {
    // The bar is not redrawn; selectMenu only reads the new number before it leaves.
    bar.selection = menuItemCount;
    return AfterKey::leave;
}

AfterKey switchScheme() {
    toggleColourScheme();
    // This clears the whole screen, so the box, the bar and the description must all be drawn
    // again.
    openScreen();
    drawMenu();
    bar.previous = bar.selection;
    drawHighlight(bar.previous, bar.selection);
    return AfterKey::stay;
}

constexpr const char* moveBar = "move the bar; it wraps around at either end";

// clang-format off
const ScreenKey selectorKeys[] = {
    {"Up", &KeyCodes::up, {}, moveBar, barUp},
    {"Down", &KeyCodes::down, {}, moveBar, barDown},
    {"Enter", &KeyCodes::enter, {}, "choose the highlighted item", chooseItem},
    {"Escape", &KeyCodes::escape, {}, "choose the last item, the way back (on the main menu, Quit)",
     chooseLastItem},
    {"F1", &KeyCodes::f1, {}, "switch between the colour and the monochrome scheme", switchScheme},
};
// clang-format on

}  // namespace

constinit const std::span<const ScreenKey> menuKeys = selectorKeys;

std::int16_t selectMenu(std::int16_t& selection, std::string_view notice) {
    // A number left from a longer menu, such as 9 in a menu of 3, starts on item 1.
    if (selection < 1 || selection > menuItemCount) selection = 1;
    setColours(normalForeground, windowBackground);
    drawMenu();
    bar = {selection, selection};
    drawHighlight(bar.previous, bar.selection);
    // Drawn after the bar, since drawHighlight has just put the description on the same row.
    if (!notice.empty()) centreText(notice, messageRow, true);
    cursorVisible = flagFalse;
    for (;;) {
        const AfterKey after = actOnKey(menuKeys, waitKey());
        // Copied before the test for leave, or the item Escape chose would not reach the caller.
        selection = bar.selection;
        if (after == AfterKey::leave) break;
        if (!notice.empty()) {
            // Any key ends the notice, one the menu ignores as well.
            centreText(menuDescriptions[selection], messageRow, !menuDescriptions[selection].empty());
            notice = {};
        }
    }
    showCursor(true);
    return selection;
}

}  // namespace halvex
