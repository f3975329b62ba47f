// A club's race day of three fleets, for every test of fleets: Fast (the
// handicaps up to 1049) at 11:00, Slow (1050 and above) at 11:05 and
// Junior (Toppers and Optimists) at 11:10, with eight boats, one of them a
// Laser put in the junior fleet by hand.
#pragma once

namespace halvex {

// The fleets and boats, without finish times.
void enterRaceDay();

}  // namespace halvex
