// Whole numbers from doubles by plain arithmetic, in place of the C maths
// library's floor, ceil, fmod, round and rint. The clock, the countdown and
// the files need no more of that library than these: done here, no run of
// the program loads it (a library found, mapped and bound at every start,
// and a third of a megabyte of the main menu's memory). Each gives the same
// value as the library's function, a zero's sign aside, and is exact.
#pragma once

#include <cstdint>
#include <limits>

namespace halvex {

// From here on every double is a whole number.
inline constexpr double wholeFrom = 0x1p52;

namespace wholeParts {

// x split toward zero: its whole part, as a double and as an integer.
struct Split {
    double whole;
    std::int64_t integer;
};

constexpr Split split(double x) {
    auto integer = static_cast<std::int64_t>(x);
    return {static_cast<double>(integer), integer};
}

// True when x is whole already (or not a number): nothing to do.
constexpr bool alreadyWhole(double x) { return !(x > -wholeFrom && x < wholeFrom); }

}  // namespace wholeParts

// The greatest whole number not above x.
constexpr double floorOf(double x) {
    if (wholeParts::alreadyWhole(x)) return x;
    double whole = wholeParts::split(x).whole;
    return whole > x ? whole - 1.0 : whole;
}

// The least whole number not below x.
constexpr double ceilOf(double x) { return -floorOf(-x); }

// The nearest whole number, a half going away from zero.
constexpr double nearestOf(double x) {
    if (wholeParts::alreadyWhole(x)) return x;
    double whole = wholeParts::split(x).whole;
    double rest = x - whole;  // exact: the bits below the point
    if (rest >= 0.5) return whole + 1.0;
    if (rest <= -0.5) return whole - 1.0;
    return whole;
}

// The nearest whole number, a half going to the even neighbour.
constexpr double nearestEvenOf(double x) {
    if (wholeParts::alreadyWhole(x)) return x;
    auto [whole, integer] = wholeParts::split(x);
    double rest = x - whole;
    bool odd = integer % 2 != 0;
    if (rest > 0.5 || (rest == 0.5 && odd)) return whole + 1.0;
    if (rest < -0.5 || (rest == -0.5 && odd)) return whole - 1.0;
    return whole;
}

// What is left of x after taking out whole divisors (a whole number above
// zero) toward zero: the sign is x's. Exact for |x| below 2^62, which holds
// every time of day and every count of seconds the program meets; beyond
// that, and for what is not a number, not a number.
constexpr double remainderOf(double x, std::int64_t divisor) {
    if (!(x > -0x1p62 && x < 0x1p62)) return std::numeric_limits<double>::quiet_NaN();
    auto [whole, integer] = wholeParts::split(x);
    return static_cast<double>(integer % divisor) + (x - whole);
}

}  // namespace halvex
