// Texts from outside (UTF-8) into code page 437, and what cannot come in.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace halvex {
namespace {

TEST(Utf8ToCp437, TakesWhatCodePage437ShowsAndNothingElse) {
    // clang-format off
    const struct {
        std::string_view text;
        bool taken;
        std::string_view cp437;  // as far as it got
    } cases[] = {
        {"Anne Walker", true, "Anne Walker"},
        {"J\xC3\xBCrgen M\xC3\xBCller", true, "J\x81rgen M\x81ller"},
        {"Fran\xC3\xA7ois \xC3\x89lise", true, "Fran\x87ois \x90lise"},
        {"\xC2\xA0\xE2\x96\x91", true, "\xFF\xB0"},
        {"Zo\xC3\xAB \xC5\x81ukasz", false, "Zo\x89 "},  // no L with stroke
        {"\xE2\x82\xAC" "5", false, ""},                   // no euro sign
        {"caf\xE9", false, "caf"},                        // Latin-1, not UTF-8
        {"\xC3", false, ""},                               // cut short
        {"\xC0\xAF", false, ""},                           // an overlong "/"
        {"\xED\xA0\x80", false, ""},                       // a surrogate
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(utf8ToCp437(c.text, out), c.taken) << c.text;
        EXPECT_EQ(out, c.cp437) << c.text;
    }
}

TEST(Utf8ToCp437, EveryByteComesBackFromItsUtf8) {
    for (int b = 32; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        std::string out;
        ASSERT_TRUE(utf8ToCp437(cp437ToUtf8(byte), out)) << b;
        EXPECT_EQ(out, byte) << b;
    }
}

}  // namespace
}  // namespace halvex
