// The once-a-second clock tick: the time of day at the top right of every
// screen and, while a countdown runs, its progress and start signals.
#pragma once

#include <cstdint>

namespace halvex {

// The time of day (seconds since midnight) at which the running countdown
// reaches zero; past midnight it may be 86400 or more.
extern float countdownTarget;

void clockTick();

// Sets a countdown of the given length in seconds to end that long from
// now. It runs from the first tick after countdownRunning is set.
void setCountdown(std::int16_t length);

}  // namespace halvex
