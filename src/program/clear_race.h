// The Clear menu: finishing times only, or the whole race.
#pragma once

namespace halvex {

// The Clear menu screen; the main loop loads the Clear table first.
void clearRace();

}  // namespace halvex
