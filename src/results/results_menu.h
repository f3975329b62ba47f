// The results menu: calculate, then view or print the ranked list.
#pragma once

#include <string>
#include <vector>

namespace halvex {

// The main menu's "Calculate Results": scores the race and, when there is
// something to list, runs the View / Print menu.
void resultsMenu();

// The ranked list on screen, six entries a page. False when the user left
// with F4 or Escape at a page prompt, for the main menu.
bool viewResults();

// The ranked list on the printer, as one printout ending in a form feed.
void printResults();

// The printout's lines, as the last scoring left the race: a first empty
// line, the heading, the entries and the form feed.
std::vector<std::string> printoutLines();
// The same as the bytes the printer is sent, each line with its line end.
std::string printoutText();

}  // namespace halvex
