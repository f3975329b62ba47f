// A decimal number read from a file's text, as std::from_chars reads it in
// its fixed format, without the library code that needs the C maths
// library (std::from_chars of a double asks that library for the rounding
// mode): one exact division reads the usual numbers, and C's own strtod,
// which rounds as exactly, the rest.
#pragma once

#include <charconv>

namespace halvex {

// Reads the longest decimal number at the start of [first, last): an
// optional "-", then digits with an optional "." and digits after it (at
// least one digit in all), or "inf", "infinity" or "nan" (with an optional
// "(letters, digits or _)") in any case. Exactly as std::from_chars(first,
// last, value, std::chars_format::fixed): nothing read is invalid_argument;
// a number too large for a double, or too small to be anything but zero,
// is result_out_of_range; value changes only when the number is read.
std::from_chars_result readFixedDecimal(const char* first, const char* last, double& value);

}  // namespace halvex
