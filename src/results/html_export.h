// The result list as a simple HTML page, for the club's notice board or
// web site.
#pragma once

#include <string>

#include "core/race_data.h"

namespace halvex {

// The page for the race as the last results calculation left it: a table
// of the race, or one for each fleet under its name and start when the
// fleets are ranked apart. lapsShown appends "/" and the laps to each
// elapsed time (in a fleet's table while its laps count). Every value is
// escaped, and every character beyond plain ASCII is written as a
// character reference, so any name shows as typed.
std::string htmlText(Flag lapsShown);

// Writes the page under fileName, replacing a file of that name only once
// the new one is complete.
void exportHtml(Flag lapsShown, const std::string& fileName);

}  // namespace halvex
