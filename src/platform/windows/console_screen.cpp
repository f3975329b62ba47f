// The console's cells and the small-window notice's lines.
#include "platform/windows/console_screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace halvex {

WORD consoleAttributes(int foreground, int background) {
    // The masks keep each colour in its own bits: foreground 14 on background 9 gives 14 | 1 << 4,
    // or 30.
    return static_cast<WORD>((foreground & 15) | (background & 7) << 4);
}

CHAR_INFO consoleCell(const Cell& cell) {
    CHAR_INFO shown;
    shown.Char.UnicodeChar = static_cast<WCHAR>(cp437ToUnicode(cell.character));
    shown.Attributes = consoleAttributes(cell.foreground, cell.background);
    return shown;
}

std::vector<std::string> noticeLines(std::string_view notice, int columns, int rows) {
    std::vector<std::string> lines;
    if (columns <= 0 || rows <= 0) return lines;
    const auto width = static_cast<std::size_t>(columns);
    std::size_t start = 0;
    while (start < notice.size()) {
        // For the last word find gives npos, cut here to the notice's size; start then passes the
        // end and the loop stops.
        std::size_t end = std::min(notice.find(' ', start), notice.size());
        std::string_view word = notice.substr(start, end - start);
        start = end + 1;
        // The 1 is the joining space: at width 10, a line of 6 takes a word of 3 but not one of 4.
        // A joined word therefore fits whole, and only one that opens a line can be cut.
        if (lines.empty() || lines.back().size() + 1 + word.size() > width) {
            if (static_cast<int>(lines.size()) == rows) break;
            lines.emplace_back();
        } else {
            lines.back() += ' ';
        }
        // A word wider than the window is cut at its edge.
        lines.back() += word.substr(0, width - lines.back().size());
    }
    return lines;
}

}  // namespace halvex
