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
#include <string>

namespace halvex {

using ColourLegend = std::map<char, std::string>;

// A failure is reported at the test's line (the defaults take the caller's).
void expectScreen(const std::string& rows, const char* file = __builtin_FILE(), int line = __builtin_LINE());
void expectScreen(const std::string& rows, const std::string& colours, const ColourLegend& legend,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace halvex
