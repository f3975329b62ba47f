// The sounds of a start sequence and the time-left line.
#include "timing/signals.h"

#include <cstdint>

#include "core/time_values.h"
#include "platform/platform.h"

namespace halvex {

void soundSignal(const SignalSound& sound) {
    // With frequency 0 the ticks go unused, as in getReadyBeep.
    if (sound.frequency == 0) {
        beep();
    } else {
        tone(sound.frequency, sound.ticks);
    }
}

std::string timeLeftText(int secondsLeft) {
    std::int16_t hours = 0;
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
    splitTime(static_cast<float>(secondsLeft), hours, minutes, seconds);
    // The blank keeps the text 15 characters long, so 9:59 drawn at the same column fully covers
    // 10:00. Hours are dropped.
    return "Countdown " + std::string(minutes < 10 ? " " : "") + std::to_string(minutes) + ":" + twoDigits(seconds);
}

}  // namespace halvex
