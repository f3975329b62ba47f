// Blanks in texts: taken off either end, both ends or everywhere, and
// whether a text holds nothing else. A blank is the space character; a
// caller that counts other characters as blanks too names them. Also the
// capitals in which names are compared.
#pragma once

#include <string>
#include <string_view>

namespace halvex {

constexpr std::string_view blank = " ";
// Blanks and tabs: what a race file's numbers may stand between.
constexpr std::string_view blankOrTab = " \t";

std::string trimLeadingBlanks(std::string_view text, std::string_view blanks = blank);
std::string trimTrailingBlanks(std::string_view text, std::string_view blanks = blank);
// Both ends.
std::string trimBlanks(std::string_view text, std::string_view blanks = blank);
// Every blank, inside the text as well.
std::string removeBlanks(std::string_view text);
// True for a text of blanks only, and for an empty one.
bool isBlank(std::string_view text);

// The letters a to z as capitals; every other character as it is.
std::string capitals(std::string_view text);
// A class or a sail number as the program compares it with another: in
// capitals, every blank removed ("gbr 42 11" and "GBR4211" are one).
std::string comparedForm(std::string_view text);

}  // namespace halvex
