// The Linux tone back ends on their own: the console and terminal bells, the PC speaker's events, the sine wave and the
// ALSA path (through a recorder, so nothing is heard).
#include "platform/sound.h"

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/posix/sound_worker.h"
#include "support/screen_test.h"
#include "support/source_files.h"

namespace halvex {
namespace {

class Sound : public ScreenTest {
protected:
    void TearDown() override {
        stopSound();
        ScreenTest::TearDown();
    }
};

// What a terminal receives, read back from a pipe.
std::string sentThrough(SoundChoice choice, const std::function<void()>& sounds) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    startSound(choice, ends[1]);
    sounds();
    stopSound();
    close(ends[1]);
    std::string received;
    char buffer[256];
    ssize_t n;
    while ((n = read(ends[0], buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<std::size_t>(n));
    close(ends[0]);
    return received;
}

TEST_F(Sound, TheConsoleAndTheTerminalBellGetTheirSequences) {
    const auto tones = [] {
        playTone(1000, 5);
        playTone(500, 10);
        playBeep();
    };
    EXPECT_EQ(sentThrough(SoundChoice::console, tones),
              "\033[10;1000]\033[11;275]\a\033[10;500]\033[11;549]\a"
              "\033[10]\033[11]\a"
              "\033[10]\033[11]");  // the console's own bell back at the end
    EXPECT_EQ(sentThrough(SoundChoice::bell, tones), "\a\a\a");
    EXPECT_EQ(sentThrough(SoundChoice::off, tones), "");
}

TEST_F(Sound, TheSpeakerIsSwitchedOnForTheToneAndOffAfter) {
    std::string device = tempFolder() + "/pcspkr";
    std::ofstream(device).close();
    startSpeakerWorker(device);
    queueTone(500, 0.01);
    queueTone(1000, 0.01);
    stopSoundWorker();
    std::ifstream in(device, std::ios::binary);
    std::vector<int> values;
    struct input_event event;
    while (in.read(reinterpret_cast<char*>(&event), sizeof event)) {
        EXPECT_EQ(event.type, EV_SND);
        EXPECT_EQ(event.code, SND_TONE);
        values.push_back(event.value);
    }
    EXPECT_EQ(values, (std::vector<int>{500, 0, 1000, 0}));
}

// Frequency from the rising zero crossings of a stretch of samples.
double frequencyOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    std::size_t first = 0;
    std::size_t last = 0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    return crossings < 2 ? 0.0 : (crossings - 1) * static_cast<double>(audioRate) / static_cast<double>(last - first);
}

int peakOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

TEST(SineWave, HasTheTonesPitchAndLengthAndFadesInAndOut) {
    const struct {
        int frequency;
        int ticks;
        std::size_t length;  // samples at 48 kHz
    } cases[] = {{1000, 5, 13187}, {500, 2, 5275}, {500, 10, 26374}, {402, 3, 7912}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency);
        std::vector<std::int16_t> samples = sineSamples(c.frequency, tickSeconds(c.ticks));
        ASSERT_EQ(samples.size(), c.length);
        EXPECT_NEAR(frequencyOf(samples, 480, samples.size() - 480), c.frequency, 0.5);  // past the fades
        // Silent at both ends, rising and falling over 5 ms (240 samples).
        EXPECT_EQ(samples.front(), 0);
        EXPECT_LE(std::abs(samples.back()), 40);
        int full = peakOf(samples, 1000, samples.size() - 1000);
        EXPECT_NEAR(full, 16384, 40);
        EXPECT_LT(peakOf(samples, 0, 24), full / 20);
        EXPECT_LT(peakOf(samples, samples.size() - 24, samples.size()), full / 20);
        EXPECT_GT(peakOf(samples, 120, 240), full / 2);
    }
}

// ALSA's default device made a recorder for the test (tests/platform/
// asoundrc.in); the file the tones played are kept in.
std::string recordAlsaIntoFile(const std::string& folder) {
    std::string config = sourceFileBytes("tests/platform/asoundrc.in");
    std::string recording = folder + "/recording.raw";
    for (std::size_t at; (at = config.find("@OUT@")) != std::string::npos;) config.replace(at, 5, recording);
    std::string configPath = folder + "/asound.conf";
    std::ofstream(configPath) << config;
    setenv("ALSA_CONFIG_PATH", configPath.c_str(), 1);
    return recording;
}

TEST_F(Sound, AudioReachesTheDefaultAlsaDevice) {
    std::string recording = recordAlsaIntoFile(tempFolder());

    startSound(SoundChoice::audio, -1);
    EXPECT_STREQ(soundChoiceName(), "audio");
    playTone(1000, 5);
    stopSound();

    // The recorder's own process may still be writing once the device closed.
    const std::size_t length = 13187;
    std::vector<std::int16_t> samples;
    for (int attempt = 0; attempt < 500 && samples.size() < length; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream raw(recording, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
        samples.assign(bytes.size() / 2, 0);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    }
    ASSERT_GE(samples.size(), length);
    EXPECT_EQ(std::vector<std::int16_t>(samples.begin(), samples.begin() + length), sineSamples(1000, tickSeconds(5)));
    EXPECT_EQ(peakOf(samples, length, samples.size()), 0);  // then only the device's padding
    EXPECT_EQ(audioTrouble(), "");
}

// Without ALSA's library (not installed, or a file that is not it) the
// audio way says why in the loader's words and counts as not working: auto
// passes it over, and asked for by name it plays nothing and holds nothing
// up, as on a machine without a sound card.
TEST_F(Sound, TheAudioWaySaysPlainlyWhyWithoutAlsasLibrary) {
    const std::string missing = tempFolder() + "/libasound.so.2";
    const std::string damaged = tempFolder() + "/damaged/libasound.so.2";
    std::filesystem::create_directory(tempFolder() + "/damaged");
    std::ofstream(damaged) << std::string(4096, 'x');  // a file that is no library
    const std::string said = "the audio way gives no sound: ";
    const struct {
        std::string file;
        std::string trouble;  // the end of it, where the loader names a library by its folder
    } cases[] = {
        {missing, said + missing + ": cannot open shared object file: No such file or directory"},
        {damaged, said + damaged + ": invalid ELF header"},
        {"libm.so.6", "/libm.so.6: undefined symbol: snd_pcm_open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string recording = recordAlsaIntoFile(tempFolder());
        useAudioLibrary(c.file);
        EXPECT_EQ(audioTrouble(), "");

        EXPECT_FALSE(probeSoundEnvironment(-1).audioPresent);
        const std::string trouble = audioTrouble();
        EXPECT_EQ(trouble.rfind(said, 0), 0u) << trouble;
        EXPECT_TRUE(trouble.ends_with(c.trouble)) << trouble;
        startSound(SoundChoice::automatic, -1);
        EXPECT_STRNE(soundChoiceName(), "audio");
        stopSound();

        startSound(SoundChoice::audio, -1);
        EXPECT_STREQ(soundChoiceName(), "audio");
        playTone(1000, 5);
        playBeep();
        stopSound();
        EXPECT_FALSE(std::filesystem::exists(recording)) << "something was played";
        EXPECT_EQ(audioTrouble(), trouble);
    }
}

}  // namespace
}  // namespace halvex
