// Time values.
#include "core/time_values.h"

#include <cmath>
#include <cstdlib>

namespace halvex {

std::int32_t roundHalfEven(double value) {
    // The default rounding mode rounds halves to even.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

void splitTime(float t, std::int16_t& hours, std::int16_t& minutes, std::int16_t& seconds) {
    std::int32_t n = roundHalfEven(t);
    hours = static_cast<std::int16_t>(n / 3600);
    auto r = static_cast<std::int16_t>(n % 3600);
    minutes = static_cast<std::int16_t>(r / 60);
    seconds = static_cast<std::int16_t>(r % 60);
}

std::string twoDigits(std::int16_t n) {
    std::string digits = std::to_string(n);
    return n <= 9 ? "0" + digits : digits;
}

std::string formatTime(float t) {
    std::int16_t h = 0;
    std::int16_t m = 0;
    std::int16_t s = 0;
    splitTime(t, h, m, s);
    return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

namespace {

int decimalValue(std::string_view digits) {
    return std::atoi(std::string(digits).c_str());
}

}  // namespace

float parseTime(std::string_view text) {
    if (text.size() < 8) return 0.0f;
    double hours = decimalValue(text.substr(0, 2));
    double minutes = decimalValue(text.substr(3, 2));
    double seconds = decimalValue(text.substr(text.size() - 2, 2));
    return static_cast<float>(hours * 3600 + minutes * 60 + seconds);
}

}  // namespace halvex
