// What reaches the terminal through standard error: nothing from outside
// that a terminal would take for a command.
#include "errors/notice.h"

#include <gtest/gtest.h>

namespace halvex {
namespace {

TEST(TerminalText, ControlCharactersAndBytesThatAreNotUtf8AreQuestionMarks) {
    // clang-format off
    const struct {
        std::string_view text;
        const char* shown;
    } cases[] = {
        {"RACE.HVX", "RACE.HVX"},
        {"\x1b]0;owned\x07.HVX", "?]0;owned?.HVX"},
        {"a\tb\r\nc\x7f", "a?b??c?"},
        {"Jos\xc3\xa9 \xe2\x96\x88 \xf0\x9f\x8c\x8a", "Jos\xc3\xa9 \xe2\x96\x88 \xf0\x9f\x8c\x8a"},  // UTF-8 stays
        {"\xc2\x9b" "2J\xc2\x85\xc2\xa0", "?2J?\xc2\xa0"},  // C1 controls, then a no-break space
        {"\x9b" "2J", "?2J"},                                // an 8-bit CSI
        {"\xe9t\xe9", "?t?"},                                // Latin-1
        {"\xc0\x9b\xed\xa0\x80", "?????"},                   // an overlong form, a surrogate
        {"end\xe2\x96", "end??"},                            // cut short
        {"", ""},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(terminalText(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace halvex
