// The sound worker: one thread, a short queue of tones, and the two ways
// of playing them that take the tone's own time. ALSA's library is opened
// only when the audio way is wanted: the other ways, and every
// command-line run, never load it.
#include "platform/posix/sound_worker.h"

#include <alsa/asoundlib.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/input.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <thread>

#include "platform/posix/opened_library.h"
#include "platform/tone_worker.h"

namespace halvex {

namespace {

struct Tone {
    int frequency;
    double seconds;
};

// The loudness of the sine wave, as a share of full scale, and its fades.
constexpr double audioLevel = 0.5;
constexpr double fadeSeconds = 0.005;

enum class Device { none, speaker, audio };

Device device = Device::none;
int speakerFd = -1;

void speakerWrite(int fd, int frequency) {
    struct input_event event = {};
    event.type = EV_SND;
    event.code = SND_TONE;
    event.value = frequency;
    ssize_t ignored = write(fd, &event, sizeof event);
    (void)ignored;
}

void playOnSpeaker(const Tone& tone) {
    speakerWrite(speakerFd, tone.frequency);
    std::this_thread::sleep_for(std::chrono::duration<double>(tone.seconds));
    speakerWrite(speakerFd, 0);
}

// The few ALSA functions the program uses, looked up by name in the library
// once it has been opened.
struct AlsaLibrary {
    void* handle = nullptr;
    decltype(&snd_pcm_open) pcmOpen = nullptr;
    decltype(&snd_pcm_set_params) pcmSetParams = nullptr;
    decltype(&snd_pcm_writei) pcmWritei = nullptr;
    decltype(&snd_pcm_recover) pcmRecover = nullptr;
    decltype(&snd_pcm_drain) pcmDrain = nullptr;
    decltype(&snd_pcm_close) pcmClose = nullptr;
    decltype(&snd_lib_error_set_handler) errorSetHandler = nullptr;
    decltype(&snd_config_update_free_global) configFreeGlobal = nullptr;
};

AlsaLibrary alsa;
std::string alsaFile = audioLibraryFile;
std::string alsaTrouble;  // the loader's words, once opening has failed

// ALSA reports its troubles on standard error, which is the race
// officer's screen; a device that fails simply gives no sound.
void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Opens ALSA's library the first time it is wanted; false, with the reason
// in alsaTrouble, when it cannot be opened or lacks a function.
bool alsaOpened() {
    if (alsa.handle != nullptr) return true;
    if (!alsaTrouble.empty()) return false;
    AlsaLibrary opened;
    opened.handle = dlopen(alsaFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    bool whole = opened.handle != nullptr && lookUp(opened.handle, "snd_pcm_open", opened.pcmOpen) &&
                 lookUp(opened.handle, "snd_pcm_set_params", opened.pcmSetParams) &&
                 lookUp(opened.handle, "snd_pcm_writei", opened.pcmWritei) &&
                 lookUp(opened.handle, "snd_pcm_recover", opened.pcmRecover) &&
                 lookUp(opened.handle, "snd_pcm_drain", opened.pcmDrain) &&
                 lookUp(opened.handle, "snd_pcm_close", opened.pcmClose) &&
                 lookUp(opened.handle, "snd_lib_error_set_handler", opened.errorSetHandler) &&
                 lookUp(opened.handle, "snd_config_update_free_global", opened.configFreeGlobal);
    if (!whole) {
        alsaTrouble = openingTrouble(opened.handle, alsaFile);
        return false;
    }
    alsa = opened;
    alsa.errorSetHandler(quietAlsaError);
    return true;
}

void playOnAudio(const Tone& tone) {
    snd_pcm_t* pcm = nullptr;
    if (!alsaOpened() || alsa.pcmOpen(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
    if (alsa.pcmSetParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, audioRate, 1, 100000) == 0) {
        std::vector<std::int16_t> samples = sineSamples(tone.frequency, tone.seconds);
        std::size_t done = 0;
        while (done < samples.size()) {
            snd_pcm_sframes_t written =
                alsa.pcmWritei(pcm, samples.data() + done, static_cast<snd_pcm_uframes_t>(samples.size() - done));
            if (written < 0) written = alsa.pcmRecover(pcm, static_cast<int>(written), 1);
            if (written < 0) break;
            done += static_cast<std::size_t>(written);
        }
        alsa.pcmDrain(pcm);
    }
    alsa.pcmClose(pcm);
}

void playOnDevice(int frequency, double seconds) {
    const Tone tone = {frequency, seconds};
    if (device == Device::speaker) playOnSpeaker(tone);
    if (device == Device::audio) playOnAudio(tone);
}

void startWorker(Device kind) {
    stopSoundWorker();
    device = kind;
    // The program's signals are for its main thread: the worker takes none.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    startToneWorker(playOnDevice);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

namespace {

bool pathExists(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

std::string environmentPath(const char* name, const char* rest) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0' ? std::string() : std::string(value) + rest;
}

// Somewhere the default device could lead: a sound card, a sound server's
// socket, or a configuration naming a device of its own. Without any, ALSA
// need not be asked (asking costs it its whole configuration in memory).
bool audioMayBeThere() {
    if (DIR* cards = opendir("/dev/snd")) {
        bool playback = false;
        while (const dirent* entry = readdir(cards)) {
            const std::string name = entry->d_name;
            if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') playback = true;
        }
        closedir(cards);
        if (playback) return true;
    }
    return pathExists(environmentPath("ALSA_CONFIG_PATH", "")) || pathExists(environmentPath("HOME", "/.asoundrc")) ||
           pathExists("/etc/asound.conf") || pathExists(environmentPath("XDG_RUNTIME_DIR", "/pulse/native")) ||
           pathExists(environmentPath("XDG_RUNTIME_DIR", "/pipewire-0")) ||
           pathExists(environmentPath("PULSE_SERVER", ""));
}

}  // namespace

bool audioDeviceOpens() {
    if (!audioMayBeThere() || !alsaOpened()) return false;
    snd_pcm_t* pcm = nullptr;
    bool opens = alsa.pcmOpen(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) >= 0;
    if (opens) alsa.pcmClose(pcm);
    // The look costs ALSA its whole configuration in memory; a program that
    // sits for hours at its menu gives it back until a tone needs it.
    alsa.configFreeGlobal();
    malloc_trim(0);
    return opens;
}

const std::string& alsaLibraryTrouble() { return alsaTrouble; }

void useAudioLibrary(const std::string& file) {
    stopSoundWorker();
    alsa = {};
    alsaFile = file;
    alsaTrouble.clear();
}

void startSpeakerWorker(const std::string& path) {
    stopSoundWorker();
    speakerFd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (speakerFd >= 0) startWorker(Device::speaker);
}

void startAudioWorker() {
    // Opened before the worker starts, so that a library that cannot be
    // opened is said at once; the way then stays silent, as without a card.
    if (alsaOpened()) startWorker(Device::audio);
}

void stopSoundWorker() {
    if (!toneWorkerRunning()) return;
    stopToneWorker();
    device = Device::none;
    if (speakerFd >= 0) close(speakerFd);
    speakerFd = -1;
}

void queueTone(int frequency, double seconds) {
    if (frequency <= 0 || seconds <= 0.0) return;
    queueWorkerTone(frequency, seconds);
}

std::vector<std::int16_t> sineSamples(int frequency, double seconds) {
    auto count = static_cast<std::size_t>(std::round(seconds * audioRate));
    std::vector<std::int16_t> samples(count);
    double fade = std::min(fadeSeconds * audioRate, static_cast<double>(count) / 4.0);
    for (std::size_t i = 0; i < count; ++i) {
        double level = audioLevel;
        double fromEdge = static_cast<double>(std::min(i, count - 1 - i));
        // A raised-cosine fade, from silence at the first and last sample.
        if (fromEdge < fade) level *= 0.5 - 0.5 * std::cos(std::numbers::pi * fromEdge / fade);
        double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / audioRate;
        samples[i] = static_cast<std::int16_t>(std::round(level * 32767.0 * std::sin(phase)));
    }
    return samples;
}

}  // namespace halvex
