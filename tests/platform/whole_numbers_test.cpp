// Whole numbers by plain arithmetic, held against the C maths library's
// functions of the same kind on the values where they are easiest to get
// wrong, and on many ordinary ones.
#include "platform/whole_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace halvex {
namespace {

constexpr std::int64_t oneDay = 86400;

// Halves, the doubles either side of them and of whole numbers, the edges
// where every double is whole, and times of day around midnight.
std::vector<double> hardValues() {
    std::vector<double> values;
    for (double base : {0.0, 0.5, 1.0, 1.5, 2.5, 3.0, 43200.5, 86399.5, 86400.0, 86400.5, 172800.0, 0x1p51 + 0.5,
                        0x1p52 - 1.0, 0x1p52, 0x1p53, 1e300}) {
        for (double sign : {1.0, -1.0}) {
            double x = sign * base;
            values.push_back(x);
            values.push_back(std::nextafter(x, 0.0));
            values.push_back(std::nextafter(x, sign * 1e308));
        }
    }
    values.push_back(0.49999999999999994);
    values.push_back(-0.49999999999999994);
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(-std::numeric_limits<double>::infinity());
    std::mt19937_64 random(19);
    std::uniform_real_distribution<double> day(-3.0 * oneDay, 3.0 * oneDay);
    std::uniform_int_distribution<int> halves(-400000, 400000);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(day(random));
        values.push_back(halves(random) / 2.0);
    }
    return values;
}

TEST(WholeNumbers, GiveWhatTheMathsLibraryGives) {
    for (double x : hardValues()) {
        EXPECT_EQ(floorOf(x), std::floor(x)) << std::hexfloat << x;
        EXPECT_EQ(ceilOf(x), std::ceil(x)) << std::hexfloat << x;
        EXPECT_EQ(nearestOf(x), std::round(x)) << std::hexfloat << x;
        EXPECT_EQ(nearestEvenOf(x), std::nearbyint(x)) << std::hexfloat << x;
        if (std::isfinite(x) && std::fabs(x) < 0x1p62) {
            EXPECT_EQ(remainderOf(x, oneDay), std::fmod(x, 86400.0)) << std::hexfloat << x;
            EXPECT_EQ(remainderOf(x, 7), std::fmod(x, 7.0)) << std::hexfloat << x;
        }
    }
    EXPECT_TRUE(std::isnan(floorOf(std::nan(""))));
    EXPECT_TRUE(std::isnan(nearestEvenOf(std::nan(""))));
    EXPECT_TRUE(std::isnan(remainderOf(std::numeric_limits<double>::infinity(), oneDay)));
}

}  // namespace
}  // namespace halvex
