// The blank helpers. Each walks the text once, a character at a time: the
// texts are short fields, read by the thousand when a season of race files
// is scored.
#include "core/text.h"

namespace halvex {

std::string trimLeadingBlanks(std::string_view text, std::string_view blanks) {
    return std::string(leadingBlanksSkipped(text, blanks));
}

std::string trimTrailingBlanks(std::string_view text, std::string_view blanks) {
    return std::string(trailingBlanksSkipped(text, blanks));
}

std::string trimBlanks(std::string_view text, std::string_view blanks) {
    return std::string(blanksSkipped(text, blanks));
}

std::string removeBlanks(std::string_view text) {
    std::string result(text.size(), ' ');
    std::size_t end = 0;
    for (char ch : text) {
        if (ch != ' ') result[end++] = ch;
    }
    result.resize(end);
    return result;
}

std::string capitals(std::string_view text) {
    std::string result(text);
    for (char& ch : result) ch = capital(ch);
    return result;
}

void appendComparedForm(std::string& into, std::string_view text) {
    for (char ch : text) {
        if (ch != ' ') into += capital(ch);
    }
}

std::string comparedForm(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    appendComparedForm(result, text);
    return result;
}

bool isBlank(std::string_view text) {
    for (char ch : text) {
        if (ch != ' ') return false;
    }
    return true;
}

}  // namespace halvex
