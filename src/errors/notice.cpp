// Notices.
#include "errors/notice.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "ui/message.h"

namespace halvex {

void showNotice(const Notice& notice) {
    std::array<std::string, 4> lines;
    // Lines past the fourth are dropped; missing ones stay empty.
    for (std::size_t k = 0; k < lines.size() && k < notice.message.size(); ++k) lines[k] = notice.message[k];
    if (notice.prompt.words != nullptr) {
        // The prompt's line counts from 1; with words set, 0 or 5 makes at() throw.
        std::string& line = lines.at(static_cast<std::size_t>(notice.prompt.line - 1));
        line += line.empty() ? notice.prompt.words : std::string(" ") + notice.prompt.words;
    }
    showMessage(notice.title, lines[0], lines[1], lines[2], lines[3]);
}

void widenFirstLine(Notice& notice) {
    if (notice.message.empty()) return;
    std::size_t width = notice.prompt.words == nullptr ? 0 : std::string_view(notice.prompt.words).size();
    for (const std::string& line : notice.message) width = std::max(width, line.size());
    // The width is at least this line's own size, so resize pads and never cuts.
    notice.message.front().resize(width, ' ');
}

std::vector<std::string> noticeText(const Notice& notice) {
    std::vector<std::string> text;
    if (!notice.title.empty()) text.push_back(notice.title);
    text.insert(text.end(), notice.message.begin(), notice.message.end());
    return text;
}

std::string terminalText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = decodeUtf8At(text, at);
        if (length == 0 || c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            shown += '?';
            // An undecodable byte has length 0; stepping one past it keeps the loop moving. A
            // two-byte C1 character gives a single "?".
            at += length == 0 ? 1 : length;
        } else {
            shown.append(text.substr(at, length));
            at += length;
        }
    }
    return shown;
}

}  // namespace halvex
