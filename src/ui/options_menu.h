// The Options menu: the colour scheme and the handicap table.
#pragma once

namespace halvex {

void optionsMenu();

}  // namespace halvex
