// The once-a-second clock tick: the time of day at the top right of every
// screen (and, while a countdown runs, its progress).
#pragma once

namespace halvex {

void clockTick();

}  // namespace halvex
