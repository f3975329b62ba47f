// The printer as the terminal build sees it.
#pragma once

#include <string_view>

namespace halvex::terminal {

// Returns 0, or the program error number of the failure.
int printerWrite(std::string_view text);

}  // namespace halvex::terminal
