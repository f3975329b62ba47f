// The start signals and warning tones as real sound, chosen once at
// start-up: the Linux console's own bell, the PC speaker, a sine wave
// through the default ALSA device, or the terminal bell. A tone never
// waits for its sound: playing happens on a worker thread or in the
// console itself.
#pragma once

#include <string>
#include <string_view>

namespace halvex {

enum class SoundChoice { automatic, console, speaker, audio, bell, off };

// The word of --sound= for each choice: auto, console, speaker, audio,
// bell, off. False when the word names none of them.
bool soundChoiceFromName(std::string_view name, SoundChoice& choice);
const char* soundChoiceName(SoundChoice choice);

// What this machine offers, as found at start-up.
struct SoundEnvironment {
    bool linuxConsole = false;     // the terminal is a Linux virtual console
    bool speakerWritable = false;  // the PC speaker input device can be written
    bool audioPresent = false;     // the default ALSA device opens
};

// The first way that works, in the order above, unless one is asked for.
SoundChoice chooseSound(SoundChoice asked, const SoundEnvironment& environment);
SoundEnvironment probeSoundEnvironment(int terminalFd);

// Starts the chosen way of sounding; terminalFd is where console
// sequences and the bell go. stopSound lets queued tones finish first.
void startSound(SoundChoice asked, int terminalFd);
// The program's standard output, where the terminal is.
inline constexpr int standardOutputFd = 1;
void stopSound();
// The way in force ("off" before startSound).
const char* soundChoiceName();

// Why the audio way gives no sound, in plain words, once ALSA's library has
// been wanted and could not be opened; empty while nothing has failed. The
// audio way then counts as not working, as on a machine without a card.
std::string audioTrouble();

// A tone of the given frequency for a number of 18.2 Hz clock ticks, and
// the short warning beep.
void playTone(int frequency, int ticks);
void playBeep();

// The PC BASIC warning beep: 800 Hz for a quarter of a second.
inline constexpr int beepFrequency = 800;
inline constexpr double beepSeconds = 0.25;

// Seconds in the given number of 18.2 Hz clock ticks.
double tickSeconds(int ticks);

}  // namespace halvex
