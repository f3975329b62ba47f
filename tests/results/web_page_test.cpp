// The published pages' text and cells.
#include "results/web_page.h"

#include <gtest/gtest.h>

namespace halvex {
namespace {

// The input is code page 437, where 0x81 is ü and 0xDB a full block, and each control character
// gives one question mark, CR and LF included. The literal is split after \x81 because the hex
// escape would otherwise take in the b and e of "ber".
TEST(WebPage, TextIsEscapedUtf8WithControlsShownAsQuestionMarks) {
    // clang-format off
    const struct {
        std::string_view text;
        const char* shown;
    } cases[] = {
        {"Anne & Bob <\"Kite\"> 'x'", "Anne &amp; Bob &lt;&quot;Kite&quot;&gt; 'x'"},
        {"\x81" "ber\x07\x7f\r\n", "\xC3\xBC" "ber????"},
        {"\xdb\xe1", "\xE2\x96\x88\xC3\x9F"},
        {"", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(pageText(c.text), c.shown) << c.text;
        std::string page = "<p>";
        appendPageText(page, c.text);
        EXPECT_EQ(page, "<p>" + std::string(c.shown)) << c.text;
    }
}

TEST(WebPage, CellsCarryTheirLabelAndAClassOnlyWhenGiven) {
    EXPECT_EQ(pageCell("Helm", "Anne"), "<td data-label=\"Helm\">Anne</td>");
    EXPECT_EQ(pageCell("Pos", "1", "number"), "<td data-label=\"Pos\" class=\"number\">1</td>");
    std::string row = "<tr>";
    // The row already holds text, so the cells must be added at its end; an empty value still
    // gives a labelled cell.
    appendPageCell(row, "Pos", "", "number");
    appendPageCell(row, "Crew", "");
    EXPECT_EQ(row, "<tr><td data-label=\"Pos\" class=\"number\"></td><td data-label=\"Crew\"></td>");
}

}  // namespace
}  // namespace halvex
