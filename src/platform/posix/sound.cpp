// Choosing how to sound, and the ways that need no worker: the Linux
// console's bell with its pitch and length, and the terminal bell.
#include "platform/sound.h"

#include <fcntl.h>
#include <glob.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/posix/sound_worker.h"

namespace halvex {

namespace {

SoundChoice inForce = SoundChoice::off;
int soundFd = -1;

void writeToTerminal(const std::string& bytes) {
    if (soundFd < 0) return;
    // A full or lost terminal loses the sound, never the race.
    ssize_t ignored = write(soundFd, bytes.data(), bytes.size());
    (void)ignored;
}

// The console's bell pitch (Hz) and length (ms), then the bell itself.
void consoleBell(int frequency, double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "\033[10;%d]\033[11;%d]\a", frequency,
                  static_cast<int>(std::round(seconds * 1000.0)));
    writeToTerminal(text);
}

}  // namespace

const char* soundChoiceName() { return soundChoiceName(inForce); }

// The first PC speaker input device that can be written, or "".
static std::string writableSpeakerDevice() {
    std::string found;
    glob_t matches;
    if (glob("/dev/input/by-path/*-pcspkr-event-spkr", 0, nullptr, &matches) == 0) {
        for (std::size_t i = 0; i < matches.gl_pathc && found.empty(); ++i) {
            int fd = open(matches.gl_pathv[i], O_WRONLY | O_CLOEXEC);
            if (fd >= 0) {
                found = matches.gl_pathv[i];
                close(fd);
            }
        }
    }
    globfree(&matches);
    return found;
}

SoundEnvironment probeSoundEnvironment(int terminalFd) {
    SoundEnvironment environment;
    char keyboardType = 0;
    environment.linuxConsole = ioctl(terminalFd, KDGKBTYPE, &keyboardType) == 0;
    environment.speakerWritable = !writableSpeakerDevice().empty();
    environment.audioPresent = audioDeviceOpens();
    return environment;
}

std::string audioTrouble() {
    const std::string& loader = alsaLibraryTrouble();
    return loader.empty() ? std::string() : "the audio way gives no sound: " + loader;
}

void startSound(SoundChoice asked, int terminalFd) {
    soundFd = terminalFd;
    SoundChoice choice = asked;
    if (asked == SoundChoice::automatic) {
        choice = chooseSound(asked, probeSoundEnvironment(terminalFd));
    }
    inForce = choice;
    if (choice == SoundChoice::speaker) startSpeakerWorker(writableSpeakerDevice());
    if (choice == SoundChoice::audio) startAudioWorker();
}

void stopSound() {
    stopSoundWorker();
    // The console keeps the last pitch set; give it back its own.
    if (inForce == SoundChoice::console) writeToTerminal("\033[10]\033[11]");
    inForce = SoundChoice::off;
    soundFd = -1;
}

void playTone(int frequency, int ticks) {
    double seconds = tickSeconds(ticks);
    switch (inForce) {
        case SoundChoice::console: consoleBell(frequency, seconds); break;
        case SoundChoice::speaker:
        case SoundChoice::audio: queueTone(frequency, seconds); break;
        case SoundChoice::bell: writeToTerminal("\a"); break;
        case SoundChoice::automatic:
        case SoundChoice::off: break;
    }
}

void playBeep() {
    if (inForce == SoundChoice::console) {
        // The console's own bell, at its own pitch and length.
        writeToTerminal("\033[10]\033[11]\a");
    } else if (inForce == SoundChoice::bell) {
        writeToTerminal("\a");
    } else if (inForce == SoundChoice::speaker || inForce == SoundChoice::audio) {
        queueTone(beepFrequency, beepSeconds);
    }
}

}  // namespace halvex
