// The results menu: calculate, then view or print the ranked list.
#pragma once

namespace halvex {

// The main menu's "Calculate Results": scores the race and, when there is
// something to list, runs the View / Print menu.
void resultsMenu();

// The ranked list on screen, six entries a page. False when the user left
// with F4 or Escape at a page prompt, for the main menu.
bool viewResults();

// The ranked list on the printer, as one printout ending in a form feed.
void printResults();

}  // namespace halvex
