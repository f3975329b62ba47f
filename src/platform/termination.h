// The program asked to end from outside (SIGTERM, SIGHUP, a lost terminal)
// while it waits: what every wait throws, so that each screen is left and
// the terminal given back.
#pragma once

namespace halvex {

// Thrown by a wait once the program has been asked to end: the main
// program catches it and ends cleanly.
struct TerminationRequested {};

// Tells a wait outside the backend's own (the printer's) whether the
// program has been asked to end.
using EndAsked = bool (*)();

}  // namespace halvex
