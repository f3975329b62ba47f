// The menu selector: a centred box, one item a row, a bar moved with the
// arrow keys and the highlighted item's description on row 25.
#include "ui/menu.h"

#include "core/race_data.h"
#include "core/time_values.h"
#include "platform/platform.h"
#include "ui/screen.h"

namespace halvex {

std::int16_t menuItemCount = 0;
std::array<std::string, maxMenuItems + 1> menuLabels;
std::array<std::string, maxMenuItems + 1> menuDescriptions;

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

}  // namespace

std::int16_t selectMenu(std::int16_t& selection) {
    const std::int16_t n = menuItemCount;
    if (selection < 1 || selection > n) selection = 1;
    setColours(normalForeground, windowBackground);
    drawMenu();
    std::int16_t previous = selection;
    drawHighlight(previous, selection);
    cursorVisible = flagFalse;
    for (;;) {
        std::string key = waitKey();
        if (key == keyCodes.up) {
            selection = static_cast<std::int16_t>(selection == 1 ? n : selection - 1);
            drawHighlight(previous, selection);
        } else if (key == keyCodes.down) {
            selection = static_cast<std::int16_t>(selection == n ? 1 : selection + 1);
            drawHighlight(previous, selection);
        } else if (key == keyCodes.enter) {
            break;
        } else if (key == keyCodes.escape) {
            selection = n;
            break;
        } else if (key == keyCodes.f1) {
            toggleColourScheme();
            setColours(normalForeground, screenBackground);
            clearScreen();
            drawMenu();
            previous = selection;
            drawHighlight(previous, selection);
        }
    }
    showCursor(true);
    return selection;
}

}  // namespace halvex
