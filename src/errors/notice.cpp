// Notices.
#include "errors/notice.h"

#include <array>

#include "ui/message.h"

namespace halvex {

// The message is copied into four slots that start empty, and message lines past the fourth are
// dropped. A prompt with words needs a line from 1 to 4, since at() throws otherwise. On a used
// line it follows a blank.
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
    // A row-25 notice has no title, so it gives its message line alone, not an empty line first.
    if (!notice.title.empty()) text.push_back(notice.title);
    text.insert(text.end(), notice.message.begin(), notice.message.end());
    return text;
}

}  // namespace halvex
