// The Options menu: the colour scheme and the handicap table.
#pragma once

namespace halvex {

// The menu's second item runs the class-table editor it is handed.
void optionsMenu(void (*editClassTable)());

}  // namespace halvex
