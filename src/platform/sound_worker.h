// The worker thread that sounds tones which take time to play: the PC
// speaker (switched on, then off when the tone is over) and the sine wave
// through ALSA. The caller only queues a tone and carries on.
#pragma once

#include <string>

namespace halvex {

bool audioDeviceOpens();
void startSpeakerWorker(const std::string& device);
void startAudioWorker();
// Queued tones are played out first.
void stopSoundWorker();
void queueTone(int frequency, double seconds);

}  // namespace halvex
