// The Options menu: the colour scheme, the handicap table and the fleets.
#pragma once

namespace halvex {

// The menu's second item runs the class-table editor it is handed, its
// third the fleets screen.
void optionsMenu(void (*editClassTable)(), void (*editFleets)());

}  // namespace halvex
