// The Clear menu: finishing times only, or the whole race.
#include "core/clear_race.h"

namespace halvex {

void clearRace() {}

}  // namespace halvex
