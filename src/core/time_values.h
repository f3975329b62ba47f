// Times of day and durations as seconds: splitting, "hh:mm:ss" and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvex {

// Nearest whole number, an exact half going to the even neighbour.
std::int32_t roundHalfEven(double value);

void splitTime(float t, std::int16_t& hours, std::int16_t& minutes, std::int16_t& seconds);
std::string twoDigits(std::int16_t n);
std::string formatTime(float t);
// Reads "hh:mm:ss" as produced by formatTime; no range checks.
float parseTime(std::string_view text);

}  // namespace halvex
