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
// The same three as parts of the text itself, for a reader that only looks
// at the part (or copies it once into a field) while the text lasts. They
// are here in full so that each call site walks its own blanks: a race
// file's fields are trimmed by the thousand.
constexpr bool oneOfBlanks(char ch, std::string_view blanks) {
    for (char b : blanks) {
        if (ch == b) return true;
    }
    return false;
}
constexpr std::string_view leadingBlanksSkipped(std::string_view text, std::string_view blanks = blank) {
    std::size_t first = 0;
    while (first < text.size() && oneOfBlanks(text[first], blanks)) ++first;
    return text.substr(first);
}
constexpr std::string_view trailingBlanksSkipped(std::string_view text, std::string_view blanks = blank) {
    std::size_t end = text.size();
    while (end > 0 && oneOfBlanks(text[end - 1], blanks)) --end;
    return text.substr(0, end);
}
constexpr std::string_view blanksSkipped(std::string_view text, std::string_view blanks = blank) {
    return trailingBlanksSkipped(leadingBlanksSkipped(text, blanks), blanks);
}
// Every blank, inside the text as well.
std::string removeBlanks(std::string_view text);
// True for a text of blanks only, and for an empty one.
bool isBlank(std::string_view text);

// The letters a to z as capitals; every other character as it is.
constexpr char capital(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
std::string capitals(std::string_view text);
// A class or a sail number as the program compares it with another: in
// capitals, every blank removed ("gbr 42 11" and "GBR4211" are one).
std::string comparedForm(std::string_view text);
// The same, added to the end of `into`.
void appendComparedForm(std::string& into, std::string_view text);

}  // namespace halvex
