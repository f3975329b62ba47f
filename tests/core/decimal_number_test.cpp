// Decimal numbers from a file's text, held against std::from_chars in its
// fixed format: the same number, the same end, the same refusal.
#include "core/decimal_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace halvex {
namespace {

// Reads the same text with readFixedDecimal and std::from_chars and expects the same error code,
// stopping point and value. A list covers chosen forms and limits, then 20000 random texts go
// through the same comparison. Both results start at -7.25, which from_chars leaves alone when it
// fails, so a reader that writes some other value on refusal is caught.
void expectAsFromChars(const std::string& text) {
    double expected = -7.25;
    double read = -7.25;
    auto want = std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::fixed);
    auto got = readFixedDecimal(text.data(), text.data() + text.size(), read);
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << '"' << text << '"';
    // NaN is not equal to itself, so EXPECT_EQ would fail on two matching NaNs.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(read)) << '"' << text << '"';
    } else {
        EXPECT_EQ(read, expected) << '"' << text << '"';
    }
}

TEST(DecimalNumber, ReadsAsFromCharsDoes) {
    // 9007199254740993 is one more than 2 to the power 53 and no double holds it, so it tests
    // rounding. 400 nines are too large for a double and 330 zeros before the 1 make it too small;
    // 315 zeros still give a subnormal number, and zeros alone are plain zero.
    const std::vector<std::string> texts = {
        "", "-", ".", "-.", "+1", " 1", "1", "-1", "0", "-0", "1.", ".5", "-.5", "00012.5000", "1099.5 ", "12:30",
        "1e5", "1E", "0x1p3", "inf", "-INF", "Infinity", "infinit", "nan", "NaN(abc_12)", "nan(", "nan(a b)",
        "nanx", "in", "0.1", "0.30000000000000004", "9007199254740993", "2.2250738585072011e-308",
        // either side of the largest whole number a double holds exactly, and of
        // the most digits after the point read by one division
        "9007199254740992", "9007199254740994", "-900719925474099.3", "0.1234567890123456789012",
        "0.12345678901234567890123", "1.0000000000000000000001", "1.00000000000000000000001", "-0.000",
        "179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000",
        std::string(400, '9'), "0." + std::string(330, '0') + "1", "0." + std::string(315, '0') + "1",
        "-0." + std::string(400, '0'), "1." + std::string(500, '3'),
    };
    for (const std::string& text : texts) expectAsFromChars(text);
    // The fixed seed gives the same texts on a repeated run, so a failure can be had again.
    std::mt19937 random(7);
    // The letters of inf and nan are absent, so those forms are tested by the list alone.
    const std::string alphabet = "0123456789.-e+ ";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
        expectAsFromChars(text);
    }
}

}  // namespace
}  // namespace halvex
