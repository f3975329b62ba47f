// The worker thread that sounds tones which take time to play: the PC
// speaker (switched on, then off when the tone is over) and the sine wave
// through ALSA. The caller only queues a tone and carries on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

bool audioDeviceOpens();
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
