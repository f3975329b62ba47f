// The ways of sounding by name, and the choice among them.
#include <gtest/gtest.h>

#include "platform/sound.h"

namespace halvex {
namespace {

// Automatic tries the console, then the speaker, then audio, and falls back to the bell when all
// three flags are false. A way asked for by name comes back unchanged even if its own flag is
// false, as in the row where audio is asked and nothing is present.
TEST(SoundChooser, TakesTheFirstWayThatWorksUnlessOneIsAsked) {
    using enum SoundChoice;
    // clang-format off
    const struct {
        SoundChoice asked;
        bool console, speaker, audio;
        SoundChoice chosen;
    } cases[] = {
        {automatic, true, true, true, console},     {automatic, false, true, true, speaker},
        {automatic, false, false, true, audio},     {automatic, false, true, false, speaker},
        {automatic, false, false, false, bell},     {off, true, true, true, off},
        {bell, true, true, true, bell},             {audio, false, false, false, audio},
        {console, false, false, true, console},     {speaker, true, false, false, speaker},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The inner braces fill the environment by position, so its fields must stay in the order
        // console, speaker, audio.
        EXPECT_EQ(chooseSound(c.asked, {c.console, c.speaker, c.audio}), c.chosen)
            << soundChoiceName(c.asked) << " " << c.console << c.speaker << c.audio;
    }
}

TEST(SoundChooser, KnowsEveryWordOfTheCommandLineAndNoOther) {
    for (const char* word : {"auto", "console", "speaker", "audio", "bell", "off"}) {
        // Starting from off lets the name check below catch a lookup that returns true without
        // storing a choice, for the words other than off itself.
        SoundChoice choice = SoundChoice::off;
        EXPECT_TRUE(soundChoiceFromName(word, choice)) << word;
        EXPECT_STREQ(soundChoiceName(choice), word);
    }
    // Matching is exact: a capital letter or a trailing space is enough to refuse a word.
    for (const char* word : {"", "Auto", "beep", "audio ", "none"}) {
        SoundChoice choice = SoundChoice::bell;
        EXPECT_FALSE(soundChoiceFromName(word, choice)) << word;
    }
}

}  // namespace
}  // namespace halvex
