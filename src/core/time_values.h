// Times of day and durations as seconds: splitting, "hh:mm:ss" and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace halvex {

// Nearest whole number, an exact half going to the even neighbour.
std::int32_t roundHalfEven(double value);

void splitTime(float t, std::int16_t& hours, std::int16_t& minutes, std::int16_t& seconds);

// A number of at least two digits: "07", "10", "123"; below ten (a negative
// one too) behind a "0".
std::string twoDigits(std::int16_t n);
void appendTwoDigits(std::string& out, std::int16_t n);

// "hh:mm:ss", each part as twoDigits writes it.
std::string formatTime(float t);
void appendFormattedTime(std::string& out, float t);
// The longest text twoDigits gives, "0-32768"; and formatTime, three of
// those between colons.
constexpr std::size_t longestTwoDigits = 7;
constexpr std::size_t longestTimeText = 3 * longestTwoDigits + 2;
// The same written from `at`, which has room for longestTimeText
// characters, for a text that lives outside any string; the end of what was
// written.
char* putFormattedTime(char* at, float t);

// Reads "hh:mm:ss" as produced by formatTime; no range checks.
float parseTime(std::string_view text);

}  // namespace halvex
