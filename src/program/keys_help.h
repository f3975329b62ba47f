// The keys of every screen, from the screens' own tables, as the keys
// section of --help lists them.
#pragma once

#include <span>
#include <string>

#include "ui/key_table.h"

namespace halvex {

struct ScreenKeys {
    const char* screen;  // the screen as --help names it
    std::span<const ScreenKey> keys;
};

// Every screen that has a table of keys, in the order --help lists them.
extern const std::span<const ScreenKeys> screenKeyTables;

// "Keys:", then under each screen's name one line a key, with the keys that
// do the same (whose help is the same) together on the line of the first.
std::string keysHelp(std::span<const ScreenKeys> screens);

}  // namespace halvex
