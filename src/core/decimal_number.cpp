// Decimal numbers read by one division where that is exact, and through
// C's strtod otherwise.
#include "core/decimal_number.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "core/text.h"

namespace halvex {

namespace {

constexpr bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// True when [at, last) starts with the word (in capitals), in any case.
bool startsWithWord(const char* at, const char* last, std::string_view word) {
    if (last - at < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (char ch : word) {
        if (capital(*at++) != ch) return false;
    }
    return true;
}

// The end of the number's text that starts at `at`, or `at` itself when
// there is none.
const char* numberEnd(const char* at, const char* last) {
    if (startsWithWord(at, last, "INFINITY")) return at + 8;
    if (startsWithWord(at, last, "INF")) return at + 3;
    if (startsWithWord(at, last, "NAN")) {
        const char* end = at + 3;
        if (end == last || *end != '(') return end;
        const char* p = end + 1;
        while (p != last && (isDigit(*p) || (capital(*p) >= 'A' && capital(*p) <= 'Z') || *p == '_')) ++p;
        return p != last && *p == ')' ? p + 1 : end;
    }
    const char* p = at;
    while (p != last && isDigit(*p)) ++p;
    bool digits = p != at;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p)) ++p;
        digits = digits || p != fraction;
    }
    return digits ? p : at;
}

// Reads the digits [at, end), with at most one "." among them, when they
// make a whole number up to 2^53 with at most 22 of them after the point:
// that whole number and the power of ten are then both doubles held
// exactly, and one division rounds their quotient as exactly as strtod
// does. Nearly every number a file holds is read so; false for the rest.
bool readShortDecimal(const char* at, const char* end, double& value) {
    constexpr std::uint64_t largest = std::uint64_t{1} << 53;
    constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t whole = 0;
    int afterPoint = -1;
    for (const char* p = at; p != end; ++p) {
        if (*p == '.') {
            afterPoint = 0;
            continue;
        }
        whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
        if (whole > largest) return false;
        if (afterPoint >= 0 && ++afterPoint >= static_cast<int>(std::size(powersOfTen))) return false;
    }
    value = static_cast<double>(whole) / powersOfTen[afterPoint < 0 ? 0 : afterPoint];
    return true;
}

// The C locale's numbers, whatever the program's locale says.
locale_t cNumbers() {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

std::from_chars_result readFixedDecimal(const char* first, const char* last, double& value) {
    const char* start = first != last && *first == '-' ? first + 1 : first;
    const char* end = numberEnd(start, last);
    if (end == start) return {first, std::errc::invalid_argument};
    double shortRead = 0;
    if (isDigit(*start) || *start == '.') {
        if (readShortDecimal(start, end, shortRead)) {
            value = start != first ? -shortRead : shortRead;
            return {end, std::errc()};
        }
    }
    // strtod reads up to a NUL, which the caller's text need not have.
    std::string text(first, end);
    int errorBefore = errno;
    errno = 0;
    locale_t c = cNumbers();
    double read = c != static_cast<locale_t>(nullptr) ? strtod_l(text.c_str(), nullptr, c)
                                                      : std::strtod(text.c_str(), nullptr);
    bool outOfRange = errno == ERANGE && (read == 0.0 || std::isinf(read));
    errno = errorBefore;
    if (outOfRange) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

}  // namespace halvex
