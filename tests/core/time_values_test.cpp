// Time values: splitting, formatting and reading back.
#include "core/time_values.h"

#include <gtest/gtest.h>

#include <limits>

namespace halvex {
namespace {

TEST(FormatTime, GivesHoursMinutesSeconds) {
    // clang-format off
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},     {39600, "11:00:00"},   {3723, "01:02:03"},  {86399, "23:59:59"},
        {86400, "24:00:00"}, {90000, "25:00:00"},   {360000, "100:00:00"},
        {59.5f, "00:01:00"},  // a half is rounded to the even neighbour before splitting
        {58.5f, "00:00:58"},
        {-30, "00:00:0-30"},  // negative parts keep their sign behind the "0"
        // The longest: 16-bit hours wrapped past their limit, and every part
        // negative behind its "0".
        {-117968392.0f, "0-32768:0-59:0-52"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(formatTime(c.seconds), c.text) << c.seconds;
        std::string line = "Start: ";
        appendFormattedTime(line, c.seconds);
        EXPECT_EQ(line, "Start: " + std::string(c.text)) << c.seconds;
    }
}

TEST(TwoDigits, PadsBelowTenOnly) {
    const struct {
        std::int16_t n;
        const char* text;
    } cases[] = {{7, "07"}, {10, "10"}, {123, "123"}, {-5, "0-5"}, {32767, "32767"}, {-32768, "0-32768"}};
    for (const auto& c : cases) {
        EXPECT_EQ(twoDigits(c.n), c.text) << c.n;
        std::string time = "12:";
        appendTwoDigits(time, c.n);
        EXPECT_EQ(time, "12:" + std::string(c.text)) << c.n;
    }
}

TEST(SplitTime, DoesNotReduceHours) {
    std::int16_t h = 0, m = 0, s = 0;
    splitTime(100000, h, m, s);
    EXPECT_EQ(h, 27);
    EXPECT_EQ(m, 46);
    EXPECT_EQ(s, 40);
}

TEST(ParseTime, ReadsTheThreeGroups) {
    EXPECT_EQ(parseTime("23:59:59"), 86399.0f);
    EXPECT_EQ(parseTime("00:00:00"), 0.0f);
    EXPECT_EQ(parseTime("12:30:00"), 45000.0f);
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(20.5), 20);
    EXPECT_EQ(roundHalfEven(21.5), 22);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2863.636), 2864);
}

// Any double gives a 32-bit number: beyond the limits the nearest limit,
// not a number 0.
TEST(RoundHalfEven, StaysWithinThirtyTwoBits) {
    // clang-format off
    const struct {
        double value;
        std::int32_t rounded;
    } cases[] = {
        {2147483647.4, 2147483647},         {2147483648.0, 2147483647},
        {5e9, 2147483647},                  {1e300, 2147483647},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {-2147483648.4, -2147483647 - 1},   {-5e9, -2147483647 - 1},
        {-std::numeric_limits<double>::infinity(), -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace halvex
