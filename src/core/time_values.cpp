// Time values.
#include "core/time_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace halvex {

// Beyond a 32-bit number the nearest one is its limit, and what is not a
// number is 0: a value from a file may be anything, and converting one out
// of range as it stands would be undefined. nearbyint rounds in the
// program's rounding mode, never changed from the default, which sends a
// half to the even neighbour.
std::int32_t roundHalfEven(double value) {
    const double whole = std::nearbyint(value);
    if (whole != whole) return 0;
    if (whole <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (whole >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

void splitTime(float t, std::int16_t& hours, std::int16_t& minutes, std::int16_t& seconds) {
    // Rounding comes before the split so that it carries: 3599.6 becomes 3600 and shows as
    // 01:00:00, not 00:59:60.
    std::int32_t n = roundHalfEven(t);
    hours = static_cast<std::int16_t>(n / 3600);
    // Division truncates towards zero, so a negative time gives parts that are negative or zero:
    // -61 splits into 0, -1 and -1.
    auto r = static_cast<std::int16_t>(n % 3600);
    minutes = static_cast<std::int16_t>(r / 60);
    seconds = static_cast<std::int16_t>(r % 60);
}

namespace {

char* putTwoDigits(char* at, std::int16_t n) {
    if (n <= 9) *at++ = '0';
    // Six characters hold "-32768"; the seventh is for the leading "0".
    return std::to_chars(at, at + (longestTwoDigits - 1), n).ptr;
}

}  // namespace

// Each text is appended by its length: given two pointers, append takes its
// slower path for any iterators.
void appendTwoDigits(std::string& out, std::int16_t n) {
    char digits[longestTwoDigits];
    out.append(digits, static_cast<std::size_t>(putTwoDigits(digits, n) - digits));
}

std::string twoDigits(std::int16_t n) {
    std::string digits;
    appendTwoDigits(digits, n);
    return digits;
}

char* putFormattedTime(char* at, float t) {
    std::int16_t h = 0;
    std::int16_t m = 0;
    std::int16_t s = 0;
    splitTime(t, h, m, s);
    at = putTwoDigits(at, h);
    *at++ = ':';
    at = putTwoDigits(at, m);
    *at++ = ':';
    return putTwoDigits(at, s);
}

void appendFormattedTime(std::string& out, float t) {
    char text[longestTimeText];
    out.append(text, static_cast<std::size_t>(putFormattedTime(text, t) - text));
}

std::string formatTime(float t) {
    char text[longestTimeText];
    return std::string(text, static_cast<std::size_t>(putFormattedTime(text, t) - text));
}

namespace {

int decimalValue(std::string_view digits) { return std::atoi(std::string(digits).c_str()); }

}  // namespace

float parseTime(std::string_view text) {
    // Text that is too short gives 0, the same result as midnight.
    if (text.size() < 8) return 0.0f;
    double hours = decimalValue(text.substr(0, 2));
    double minutes = decimalValue(text.substr(3, 2));
    double seconds = decimalValue(text.substr(text.size() - 2, 2));
    return static_cast<float>(hours * 3600 + minutes * 60 + seconds);
}

}  // namespace halvex
