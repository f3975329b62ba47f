// The results menu: calculate, then view or print the ranked list.
#pragma once

#include <string>

namespace halvex {

// The main menu's "Calculate Results": scores the race and, when there is
// something to list, runs the View / Print menu.
void resultsMenu();

// The ranked list on screen, six entries a page; when the fleets are
// ranked apart, each fleet's list from a page of its own, headed by its
// name and start. False when the user left with F4 or Escape at a page
// prompt, for the main menu.
bool viewResults();

// The ranked list on the printer, as one printout ending in a form feed.
void printResults();

// The printout as the last scoring left the race, as the bytes the printer
// is sent: a first empty line, the heading, the entries (each fleet's
// after a heading of its name and start, when the fleets are ranked apart)
// and the form feed, each line ended with CRLF.
std::string printoutText();

}  // namespace halvex
