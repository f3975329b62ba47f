// The time sheet: a page that notes the time of day at each press of Space.
#pragma once

namespace halvex {

void timeSheet();

}  // namespace halvex
