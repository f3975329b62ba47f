// The sounds of a start sequence and the line that shows the time left to a
// start, shared by the countdown of a race of one fleet and the start
// sequence of a race of fleets.
#pragma once

#include <string>

namespace halvex {

struct SignalSound {
    int frequency;  // 0: the warning beep
    int ticks;
};

// The warning, preparatory and one-minute signals, the flags hoisted and
// lowered by hand, the get-ready beep, the last five seconds and the start.
constexpr SignalSound flagSignal = {1000, 5};
constexpr SignalSound getReadyBeep = {0, 0};
constexpr SignalSound lastSecondSignal = {500, 2};
constexpr SignalSound startSignal = {500, 10};

void soundSignal(const SignalSound& sound);

// "Countdown  5:10": the word, the minutes right-aligned in two columns, a
// colon and the seconds as two digits.
std::string timeLeftText(int secondsLeft);

}  // namespace halvex
