// The machine the program runs on, apart from its screen and keyboard: the
// time of day from the system clock, tones, and the printer. The terminal
// program and the command-line modes that need no terminal share it.
#pragma once

#include "platform/host_interface.h"

namespace halvex {

Host& machineHost();

// The local time of day in seconds since midnight, with fraction.
double localClockSeconds();

}  // namespace halvex
