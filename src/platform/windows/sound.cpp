// The tones and the warning beep on Windows: Beep, which returns only when
// its tone is over, on a worker thread of the program's own, or the
// console's bell.
#include "platform/sound.h"

#include <windows.h>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/windows/speaker.h"

namespace halvex {

namespace {

struct Tone {
    unsigned long frequency;  // 0: a rest
    unsigned long milliseconds;
};

// More tones than this waiting (a burst of warnings) are dropped rather
// than played long after their moment, as on Linux.
constexpr std::size_t tonesQueued = 4;

void beepOrRest(unsigned long frequency, unsigned long milliseconds) {
    // Without a sound device Beep fails at once; the wait keeps the tones
    // that follow at their moments.
    if (frequency == 0 || !Beep(frequency, milliseconds)) Sleep(milliseconds);
}

SoundChoice inForce = SoundChoice::off;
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
            if (queue.empty()) return;
            tone = queue.front();
            queue.pop_front();
        }
        speakerSound(tone.frequency, tone.milliseconds);
    }
}

void startWorker() {
    stopping = false;
    worker = std::thread(workerLoop);
}

// Queued tones are played out first.
void stopWorker() {
    if (!worker.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(queueLock);
        stopping = true;
    }
    queueChanged.notify_one();
    worker.join();
}

void queueTone(int frequency, double seconds) {
    const long milliseconds = std::lround(seconds * 1000.0);
    if (milliseconds <= 0) return;
    const bool inRange = frequency >= lowestSpeakerFrequency && frequency <= highestSpeakerFrequency;
    const Tone tone = {inRange ? static_cast<unsigned long>(frequency) : 0, static_cast<unsigned long>(milliseconds)};
    {
        std::lock_guard<std::mutex> lock(queueLock);
        if (!worker.joinable() || queue.size() >= tonesQueued) return;
        queue.push_back(tone);
    }
    queueChanged.notify_one();
}

// The BEL character through the console, which sounds it as the user has
// set; without a console (the output sent to a file), the system's own
// alert sound.
void ringBell() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    if (output != nullptr && output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &mode) &&
        WriteConsoleW(output, L"\a", 1, &written, nullptr)) {
        return;
    }
    MessageBeep(MB_OK);
}

bool soundsThroughBeep(SoundChoice choice) {
    return choice == SoundChoice::speaker || choice == SoundChoice::audio || choice == SoundChoice::console;
}

}  // namespace

SpeakerSound speakerSound = beepOrRest;

const char* soundChoiceName() { return soundChoiceName(inForce); }

// Windows has no Linux console and no ALSA; Beep is always there.
SoundEnvironment probeSoundEnvironment(int) {
    SoundEnvironment environment;
    environment.speakerWritable = true;
    return environment;
}

std::string audioTrouble() { return ""; }

void startSound(SoundChoice asked, int terminalFd) {
    stopSound();
    inForce = chooseSound(asked, probeSoundEnvironment(terminalFd));
    if (soundsThroughBeep(inForce)) startWorker();
}

void stopSound() {
    stopWorker();
    inForce = SoundChoice::off;
}

void playTone(int frequency, int ticks) {
    if (soundsThroughBeep(inForce)) queueTone(frequency, tickSeconds(ticks));
    if (inForce == SoundChoice::bell) ringBell();
}

void playBeep() {
    if (soundsThroughBeep(inForce)) queueTone(beepFrequency, beepSeconds);
    if (inForce == SoundChoice::bell) ringBell();
}

}  // namespace halvex
