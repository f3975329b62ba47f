// The Clear menu: finishing times only, or the whole race.
#pragma once

namespace halvex {

void clearRace();

}  // namespace halvex
