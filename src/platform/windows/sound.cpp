// Not yet written for Windows: what the program needs in order to link.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace halvex {

SoundEnvironment probeSoundEnvironment(int) { return {}; }
void startSound(SoundChoice, int) {}
void stopSound() {}
const char* soundChoiceName() { return "off"; }
std::string audioTrouble() { return ""; }
void playTone(int, int) {}
void playBeep() {}

}  // namespace halvex
