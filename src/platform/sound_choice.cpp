// The ways of sounding by name, and the choice among them.
#include <string_view>

#include "platform/sound.h"

namespace halvex {

namespace {

struct ChoiceName {
    SoundChoice choice;
    const char* name;
};
// Both lookups below read this one table, so a choice without a row here has its word refused and
// its name given as "off".
const ChoiceName choiceNames[] = {
    {SoundChoice::automatic, "auto"}, {SoundChoice::console, "console"}, {SoundChoice::speaker, "speaker"},
    {SoundChoice::audio, "audio"},    {SoundChoice::bell, "bell"},       {SoundChoice::off, "off"},
};

}  // namespace

// The word must match exactly, case included; on false, choice keeps the value it had.
bool soundChoiceFromName(std::string_view name, SoundChoice& choice) {
    for (const ChoiceName& c : choiceNames) {
        if (name == c.name) {
            choice = c.choice;
            return true;
        }
    }
    return false;
}

const char* soundChoiceName(SoundChoice choice) {
    for (const ChoiceName& c : choiceNames) {
        if (c.choice == choice) return c.name;
    }
    return "off";
}

// A way asked for by name is returned even when the environment lacks it; automatic itself is
// never returned, since the bell needs no probe.
SoundChoice chooseSound(SoundChoice asked, const SoundEnvironment& environment) {
    if (asked != SoundChoice::automatic) return asked;
    if (environment.linuxConsole) return SoundChoice::console;
    if (environment.speakerWritable) return SoundChoice::speaker;
    if (environment.audioPresent) return SoundChoice::audio;
    return SoundChoice::bell;
}

// Dividing by a double keeps the fraction: 9 ticks give about 0.49 seconds.
double tickSeconds(int ticks) { return ticks / 18.2; }

}  // namespace halvex
