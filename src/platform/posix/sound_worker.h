// The worker thread that sounds tones which take time to play: the PC
// speaker (switched on, then off when the tone is over) and the sine wave
// through ALSA. The caller only queues a tone and carries on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

// The file of ALSA's library, opened by name the first time the audio way
// is wanted (a probe or the worker).
constexpr const char* audioLibraryFile = "libasound.so.2";

// Whether ALSA's default device opens for playing; false without a place
// the device could lead, or without ALSA's library.
bool audioDeviceOpens();
// Why ALSA's library could not be opened, in the loader's words; empty
// while opening it has not failed.
const std::string& alsaLibraryTrouble();
// Opens ALSA from another file from now on (the tests name one that is not
// there); the library opened so far is left loaded, only forgotten.
void useAudioLibrary(const std::string& file);

void startSpeakerWorker(const std::string& device);
void startAudioWorker();
// Queued tones are played out first.
void stopSoundWorker();
void queueTone(int frequency, double seconds);

// --- the sine wave sent to the audio device -----------------------------

constexpr int audioRate = 48000;

// One tone as 16-bit mono samples at audioRate, with a short fade in and
// out so that it starts and stops without a click.
std::vector<std::int16_t> sineSamples(int frequency, double seconds);

}  // namespace halvex
