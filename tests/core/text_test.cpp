// The blank helpers: which blanks each takes away, and which it leaves.
#include "core/text.h"

#include <gtest/gtest.h>

namespace halvex {
namespace {

TEST(TextHelpers, RemoveBlanks) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {{"", ""}, {"    ", ""}, {" Laser  Radial ", "LaserRadial"}, {"GP14", "GP14"}};
    for (const auto& c : cases) EXPECT_EQ(removeBlanks(c.text), c.result) << c.text;
}

// A tab is no blank unless the caller says so; blanks inside a text stay.
TEST(TextHelpers, TrimmingTakesBlanksOffTheEndsOnly) {
    const struct {
        const char* text;
        const char* leading;
        const char* trailing;
        const char* both;
        const char* bothWithTabs;
        bool blank;
    } cases[] = {
        {"", "", "", "", "", true},
        {"    ", "", "", "", "", true},
        {"  Laser Radial  ", "Laser Radial  ", "  Laser Radial", "Laser Radial", "Laser Radial", false},
        {"GP14", "GP14", "GP14", "GP14", "GP14", false},
        {"\t 1100 \t", "\t 1100 \t", "\t 1100 \t", "\t 1100 \t", "1100", false},
        {" \t ", "\t ", " \t", "\t", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimLeadingBlanks(c.text), c.leading);
        EXPECT_EQ(trimTrailingBlanks(c.text), c.trailing);
        EXPECT_EQ(trimBlanks(c.text), c.both);
        EXPECT_EQ(trimBlanks(c.text, blankOrTab), c.bothWithTabs);
        EXPECT_EQ(isBlank(c.text), c.blank);
    }
}

TEST(TextHelpers, ComparedFormIsInCapitalsWithEveryBlankRemoved) {
    EXPECT_EQ(comparedForm(" gbr 42 11 "), "GBR4211");
    EXPECT_EQ(comparedForm(""), "");
    EXPECT_EQ(capitals("Laser \x82t\xe9"), "LASER \x82T\xe9");  // only a to z change
}

}  // namespace
}  // namespace halvex
