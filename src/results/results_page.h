// The results page to publish on a club's web site or notice board: the
// race details and the result list, reading as well on a phone as on a
// desktop.
#pragma once

#include <string>

namespace halvex {

// The page for the race as the last results calculation left it: the race
// name, date, race officer and start time, then the result list's rows in
// its order with its positions and result codes, every boat of a tie at the
// tie's place marked "=" (a Laps column while laps count in the scoring),
// and the footer. When the fleets are ranked apart, a table for each fleet
// under a heading of its name and start; when they are ranked together,
// the starts of every fleet and a Fleet column. One UTF-8 document on the
// published pages' frame (results/web_page.h).
std::string resultsPageText();

}  // namespace halvex
