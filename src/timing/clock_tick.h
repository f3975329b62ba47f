// The once-a-second clock tick: the time of day at the top right of every
// screen and, while a countdown runs, its progress and start signals.
#pragma once

#include <cstdint>

namespace halvex {

// The time of day (seconds since midnight) at which the running countdown
// reaches zero, always a whole second; past midnight it may be 86400 or
// more. Held in double precision: a single-precision time of day is a few
// milliseconds out, and more so after 18:12, when it passes 65536.
extern double countdownTarget;

void clockTick();

// Sets a countdown of the given length in seconds. Its first step comes at
// the clock's next whole second (at once on a whole second), so that every
// step turns with the clock on row 1, in the same wake-up, and zero is that
// second plus the length. It runs from the first tick after
// countdownRunning is set; until its first step it shows the whole length.
void setCountdown(std::int16_t length);

}  // namespace halvex
