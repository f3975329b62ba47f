// The Options menu.
#include "ui/options_menu.h"

#include <cstdint>

#include "core/race_data.h"
#include "platform/platform.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// The handicap editor is reached from here once it exists.
void (*const handicapEditor)() = nullptr;

}  // namespace

void optionsMenu() {
    std::int16_t selection = 1;
    setColours(normalForeground, screenBackground);
    clearScreen();
    for (;;) {
        std::int16_t choice = selectMenu(selection);
        if (choice == 1) {
            toggleColourScheme();
        } else if (choice == 2) {
            if (handicapEditor != nullptr) handicapEditor();
        } else {
            return;
        }
        setColours(normalForeground, screenBackground);
        clearScreen();
    }
}

}  // namespace halvex
