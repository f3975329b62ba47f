// The Options menu.
#include "ui/options_menu.h"

#include <cstdint>

#include "core/race_data.h"
#include "platform/platform.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace halvex {

// Runs the menu until its last item is chosen, clearing the screen after each other choice. It
// loads no table itself, so the Options table must be the current menu whenever selectMenu runs.
void optionsMenu(void (*editClassTable)(), void (*editFleets)()) {
    std::int16_t selection = 1;
    openScreen();
    for (;;) {
        std::int16_t choice = selectMenu(selection);
        if (choice == 1) {
            toggleColourScheme();
        } else if (choice == 2) {
            editClassTable();
        } else if (choice == 3) {
            editFleets();
        } else {
            return;
        }
        openScreen();
    }
}

}  // namespace halvex
