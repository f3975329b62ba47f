// Start-up, the main menu loop and the Quit menu.
#pragma once

#include <string>

namespace halvex {

// Thrown by Confirm Quit; runProgram catches it and returns.
struct EndProgram {};

// Start-up steps up to the main loop's entry point.
void startUp(const std::string& argument);

// What runs once a second: the clock and the countdown, shown at once,
// then the recovery file kept up to date with any change.
void programTick();

// The File menu with all its items, the exports (which score the race
// first) among them.
void runFileMenu();
// True when the colour-scheme word chooses the monochrome scheme.
bool monochromeArgument(const std::string& argument);
// The main loop from its entry point, for ever (until Quit).
void mainLoop();
void confirmQuit();

}  // namespace halvex
