// Whole-screen expectations: a test writes the 25 rows as they should look,
// and a failure prints the screen as it is, in the same form, ready to paste
// in as the new expectation.
//
//     expectScreen(R"(
//     Untitled                                                                10:15:07|
//     ...                                                  (25 rows, each ending in |)
//     )");
//
// Rows are the cells' characters as UTF-8 (frames and shades as their Unicode
// look-alikes). A line holding only a "^" (no "|") under a row says the
// cursor is shown, in that row and in the column of the "^"; with no such
// line the cursor must be hidden.
//
// The colours are checked too when a second grid of 25 rows gives a letter
// for every cell, with a legend of what each letter stands for ("fg/bg", as
// coloursAt gives them):
//
//     expectScreen(rows, R"(
//     ssssssssss...|
//     ...
//     )", {{'s', "15/1"}, {'w', "15/3"}, {'h', "15/13"}});
#pragma once

#include <map>
#include <source_location>
#include <string>

namespace halvex {

using ColourLegend = std::map<char, std::string>;

void expectScreen(const std::string& rows, const std::source_location& where = std::source_location::current());
void expectScreen(const std::string& rows, const std::string& colours, const ColourLegend& legend,
                  const std::source_location& where = std::source_location::current());

}  // namespace halvex
