// The blank helpers.
#include "core/text.h"

namespace halvex {

std::string trimLeadingBlanks(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trimTrailingBlanks(std::string_view text, std::string_view blanks) {
    const auto last = text.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trimBlanks(std::string_view text, std::string_view blanks) {
    return trimTrailingBlanks(trimLeadingBlanks(text, blanks), blanks);
}

std::string removeBlanks(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c != ' ') result += c;
    }
    return result;
}

std::string capitals(std::string_view text) {
    std::string result(text);
    for (char& ch : result) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return result;
}

std::string comparedForm(std::string_view text) { return capitals(removeBlanks(text)); }

bool isBlank(std::string_view text) { return text.find_first_not_of(blank) == std::string_view::npos; }

}  // namespace halvex
