// The worker thread that plays the tones which take time to sound, one
// after another, so that the caller only queues a tone and carries on.
// Each system's sound starts it with the procedure that sounds one tone.
#pragma once

namespace halvex {

// Sounds one tone and returns when it is over.
using TonePlayer = void (*)(int frequency, double seconds);

// Starts the worker; one already running is stopped first.
void startToneWorker(TonePlayer play);
// Queued tones are played out first.
void stopToneWorker();
bool toneWorkerRunning();
// More tones than a few waiting (a burst of warnings) are dropped rather
// than played long after their moment; so is any tone while no worker runs.
void queueWorkerTone(int frequency, double seconds);

}  // namespace halvex
