// Menu tables and the menu selector with which every choice is made.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/key_table.h"

namespace halvex {

struct MenuItem {
    const char* label;
    const char* description;
};

// A fixed, built-in menu: all labels of one table have the same length.
struct MenuTable {
    int count;
    std::array<MenuItem, 10> items;
};

constexpr int maxMenuItems = 10;

// The current menu, items numbered from 1.
extern std::int16_t menuItemCount;
extern std::array<std::string, maxMenuItems + 1> menuLabels;
extern std::array<std::string, maxMenuItems + 1> menuDescriptions;

void loadMenu(const MenuTable& table);

// The keys of every menu: what each does.
extern const std::span<const ScreenKey> menuKeys;

// Runs the current menu with the bar on selection; returns the chosen item
// (Escape chooses the last). selection follows the bar. A notice, when
// given, stands on row 25 in place of the item's description until the
// next key.
std::int16_t selectMenu(std::int16_t& selection, std::string_view notice = {});

// The tables of the program's menus.
extern const MenuTable mainMenuTable;
extern const MenuTable quitMenuTable;
extern const MenuTable resultsMenuTable;
extern const MenuTable clearMenuTable;
extern const MenuTable optionsMenuTable;
extern const MenuTable fileMenuTable;
extern const MenuTable countdownMenuTable;

}  // namespace halvex
