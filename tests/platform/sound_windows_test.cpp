// The Windows tones: what the worker asks Beep to play, through a recorder
// in Beep's place, so that nothing is heard.
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sound.h"
#include "platform/windows/speaker.h"

namespace halvex {
namespace {

using Played = std::vector<std::pair<unsigned long, unsigned long>>;  // frequency (0: a rest), milliseconds

// Keeps what the worker plays. While held, each sound keeps the worker
// until the test lets go, so that the tones after it wait in the queue.
struct Recorder {
    std::mutex lock;
    std::condition_variable changed;
    Played played;
    bool held = false;
};

Recorder* recorder = nullptr;

void recordSound(unsigned long frequency, unsigned long milliseconds) {
    std::unique_lock<std::mutex> lock(recorder->lock);
    recorder->played.push_back({frequency, milliseconds});
    recorder->changed.notify_all();
    recorder->changed.wait(lock, [] { return !recorder->held; });
}

class WindowsSound : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = &recording;
        speakerSound = recordSound;
    }
    void TearDown() override {
        letGo();
        stopSound();
        speakerSound = original;
        recorder = nullptr;
    }

    void hold() {
        std::lock_guard<std::mutex> lock(recording.lock);
        recording.held = true;
    }
    void letGo() {
        {
            std::lock_guard<std::mutex> lock(recording.lock);
            recording.held = false;
        }
        recording.changed.notify_all();
    }
    void waitUntilPlayed(std::size_t count) {
        std::unique_lock<std::mutex> lock(recording.lock);
        recording.changed.wait(lock, [&] { return recording.played.size() >= count; });
    }
    Played played() {
        std::lock_guard<std::mutex> lock(recording.lock);
        return recording.played;
    }

    Recorder recording;

private:
    SpeakerSound original = speakerSound;
};

TEST_F(WindowsSound, TonesQueuedWhileOnePlaysComeOutInOrderAndStopPlaysThemOut) {
    startSound(SoundChoice::speaker, standardOutputFd);
    hold();
    playTone(1000, 5);
    waitUntilPlayed(1);  // the worker is in the first tone
    playTone(500, 2);
    playBeep();
    playTone(500, 10);
    playTone(20, 5);
    playTone(402, 3);  // the queue is full: dropped
    letGo();
    stopSound();
    EXPECT_EQ(played(), (Played{{1000, 275}, {500, 110}, {800, 250}, {500, 549}, {0, 275}}));
    EXPECT_STREQ(soundChoiceName(), "off");

    playTone(1000, 5);  // stopped: nothing more is played
    EXPECT_EQ(played().size(), 5u);
}

TEST_F(WindowsSound, FrequencyOutsideBeepsRangeIsARestOfTheSameLength) {
    const struct {
        int frequency;
        unsigned long played;
    } cases[] = {{36, 0}, {37, 37}, {32767, 32767}, {32768, 0}, {0, 0}, {-400, 0}};
    startSound(SoundChoice::speaker, standardOutputFd);
    Played expected;
    for (const auto& c : cases) {
        playTone(c.frequency, 2);
        expected.push_back({c.played, 110});
        waitUntilPlayed(expected.size());  // one at a time: the queue never fills
    }
    stopSound();
    EXPECT_EQ(played(), expected);
}

TEST_F(WindowsSound, EveryWayButTheBellAndOffSoundsThroughBeep) {
    const SoundEnvironment environment = probeSoundEnvironment(standardOutputFd);
    EXPECT_FALSE(environment.linuxConsole);
    EXPECT_TRUE(environment.speakerWritable);
    EXPECT_FALSE(environment.audioPresent);
    EXPECT_EQ(audioTrouble(), "");

    const struct {
        SoundChoice asked;
        const char* inForce;
        bool beeps;
    } cases[] = {
        {SoundChoice::automatic, "speaker", true}, {SoundChoice::speaker, "speaker", true},
        {SoundChoice::audio, "audio", true},       {SoundChoice::console, "console", true},
        {SoundChoice::bell, "bell", false},        {SoundChoice::off, "off", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(soundChoiceName(c.asked));
        {
            std::lock_guard<std::mutex> lock(recording.lock);
            recording.played.clear();
        }
        startSound(c.asked, standardOutputFd);
        EXPECT_STREQ(soundChoiceName(), c.inForce);
        // The bell would ring the console's real bell.
        if (c.asked != SoundChoice::bell) {
            playTone(500, 2);
            playBeep();
        }
        stopSound();
        EXPECT_EQ(played(), c.beeps ? (Played{{500, 110}, {800, 250}}) : Played());
    }
}

}  // namespace
}  // namespace halvex
