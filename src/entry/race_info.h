// The race information form: name, date, race officer and start time.
#pragma once

namespace halvex {

void editRaceInfo();

}  // namespace halvex
