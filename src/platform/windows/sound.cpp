// The tones and the warning beep on Windows: Beep, which returns only when
// its tone is over, on a worker thread of the program's own, or the
// console's bell.
#include "platform/sound.h"

#include <windows.h>

#include <cmath>
#include <string>

#include "platform/tone_worker.h"
#include "platform/windows/speaker.h"

namespace halvex {

namespace {

void beepOrRest(unsigned long frequency, unsigned long milliseconds) {
    // Without a sound device Beep fails at once; the wait keeps the tones
    // that follow at their moments.
    if (frequency == 0 || !Beep(frequency, milliseconds)) Sleep(milliseconds);
}

SoundChoice inForce = SoundChoice::off;

// Lengths to the millisecond; a frequency Beep does not take is a rest.
void playThroughSpeaker(int frequency, double seconds) {
    const bool inRange = frequency >= lowestSpeakerFrequency && frequency <= highestSpeakerFrequency;
    speakerSound(inRange ? static_cast<unsigned long>(frequency) : 0,
                 static_cast<unsigned long>(std::lround(seconds * 1000.0)));
}

void queueTone(int frequency, double seconds) {
    if (std::lround(seconds * 1000.0) > 0) queueWorkerTone(frequency, seconds);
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
    if (soundsThroughBeep(inForce)) startToneWorker(playThroughSpeaker);
}

void stopSound() {
    stopToneWorker();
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
