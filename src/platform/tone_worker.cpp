// The tone queue and the thread that plays it.
#include "platform/tone_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace halvex {

namespace {

// Callers put tones in a short queue, and one thread takes them out in order and plays each
// through the function given at start. queueLock guards the queue and the stopping flag;
// queueChanged wakes the thread to look at both again.
struct Tone {
    int frequency;
    double seconds;
};

constexpr std::size_t tonesQueued = 4;

TonePlayer player = nullptr;
std::thread worker;
std::mutex queueLock;
std::condition_variable queueChanged;
std::deque<Tone> queue;
bool stopping = false;

void workerLoop() {
    for (;;) {
        Tone tone;
        {
            std::unique_lock<std::mutex> lock(queueLock);
            queueChanged.wait(lock, [] { return stopping || !queue.empty(); });
            // The wait also ends on stopping, but the thread leaves only once the queue is empty:
            // with two tones left, both are played first.
            if (queue.empty()) return;
            tone = queue.front();
            queue.pop_front();
        }
        // Played with the lock released, so that queueWorkerTone need not wait for the tone to
        // end.
        player(tone.frequency, tone.seconds);
    }
}

}  // namespace

void startToneWorker(TonePlayer play) {
    stopToneWorker();
    player = play;
    stopping = false;
    worker = std::thread(workerLoop);
}

void stopToneWorker() {
    if (!worker.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(queueLock);
        stopping = true;
    }
    queueChanged.notify_one();
    worker.join();
}

bool toneWorkerRunning() { return worker.joinable(); }

void queueWorkerTone(int frequency, double seconds) {
    {
        std::lock_guard<std::mutex> lock(queueLock);
        if (!worker.joinable() || queue.size() >= tonesQueued) return;
        queue.push_back({frequency, seconds});
    }
    queueChanged.notify_one();
}

}  // namespace halvex
