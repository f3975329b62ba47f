// Decimal numbers read through C's strtod.
#include "core/decimal_number.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace halvex {

namespace {

constexpr bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

constexpr char lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// True when [at, last) starts with the word, in any case.
bool startsWithWord(const char* at, const char* last, std::string_view word) {
    if (last - at < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (char ch : word) {
        if (lower(*at++) != ch) return false;
    }
    return true;
}

// The end of the number's text that starts at `at`, or `at` itself when
// there is none.
const char* numberEnd(const char* at, const char* last) {
    if (startsWithWord(at, last, "infinity")) return at + 8;
    if (startsWithWord(at, last, "inf")) return at + 3;
    if (startsWithWord(at, last, "nan")) {
        const char* end = at + 3;
        if (end == last || *end != '(') return end;
        const char* p = end + 1;
        while (p != last && (isDigit(*p) || (lower(*p) >= 'a' && lower(*p) <= 'z') || *p == '_')) ++p;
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
