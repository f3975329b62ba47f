// The program as a whole: start-up, the main loop and the one way out.
#pragma once

#include <string>

#include "core/version.h"

namespace halvex {

// Runs the program on the backend set with setBackend, from start-up until
// the officer confirms Quit. The argument is the command-line word that
// chooses the colour scheme ("" when there is none).
void runProgram(const std::string& argument);

}  // namespace halvex
