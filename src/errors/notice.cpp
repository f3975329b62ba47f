// Notices.
#include "errors/notice.h"

#include <array>
#include <cstdint>
#include <utility>

#include "ui/message.h"

namespace halvex {

void showNotice(const Notice& notice) {
    std::array<std::string, 4> lines;
    for (std::size_t k = 0; k < lines.size() && k < notice.message.size(); ++k) lines[k] = notice.message[k];
    if (notice.prompt.words != nullptr) {
        std::string& line = lines.at(static_cast<std::size_t>(notice.prompt.line - 1));
        line += line.empty() ? notice.prompt.words : std::string(" ") + notice.prompt.words;
    }
    showMessage(notice.title, lines[0], lines[1], lines[2], lines[3]);
}

std::vector<std::string> noticeText(const Notice& notice) {
    std::vector<std::string> text;
    if (!notice.title.empty()) text.push_back(notice.title);
    text.insert(text.end(), notice.message.begin(), notice.message.end());
    return text;
}

namespace {

// How many bytes the UTF-8 character at text[at] takes, and the character;
// a length of 0 when the bytes there are not UTF-8.
std::pair<std::size_t, char32_t> utf8At(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                            : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return {0, 0};
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and numbers beyond Unicode are not UTF-8.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {length, c};
}

}  // namespace

std::string terminalText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [length, c] = utf8At(text, at);
        if (length == 0 || c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            shown += '?';
            at += length == 0 ? 1 : length;
        } else {
            shown.append(text.substr(at, length));
            at += length;
        }
    }
    return shown;
}

}  // namespace halvex
