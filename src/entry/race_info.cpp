// The race information form: name, date, race officer and start time.
#include "entry/race_info.h"

namespace halvex {

void editRaceInfo() {}

}  // namespace halvex
