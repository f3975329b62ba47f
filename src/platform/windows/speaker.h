// The one call through which the Windows sound worker sounds a tone, kept
// replaceable so that a test hears nothing and sees what the worker was
// asked to play.
#pragma once

namespace halvex {

// A tone of the frequency (Hz) for the milliseconds; a frequency of 0 is a
// rest of that length.
using SpeakerSound = void (*)(unsigned long frequency, unsigned long milliseconds);

// Beep, or a wait for a rest, unless a test has put its own in. Set it
// only while no sound is started.
extern SpeakerSound speakerSound;

// The frequencies Beep takes; the worker rests through any other.
inline constexpr int lowestSpeakerFrequency = 37;
inline constexpr int highestSpeakerFrequency = 32767;

}  // namespace halvex
