// Message boxes.
#include "ui/message.h"

#include <cctype>
#include <string>

#include "core/time_values.h"
#include "platform/platform.h"
#include "ui/screen.h"

namespace halvex {

// Draws message boxes and reads yes/no answers. showMessage only draws; showProgress adds the call
// that shows the box at once, and unsavedChangesMayGo waits for the answer.
void showMessage(std::string_view title, std::string_view line1, std::string_view line2, std::string_view line3,
                 std::string_view line4) {
    const std::string_view lines[4] = {line1, line2, line3, line4};
    int n = 0;
    // Counting back from the last line keeps an empty line between two filled ones.
    for (int k = 4; k >= 1; --k) {
        if (!lines[k - 1].empty()) {
            n = k;
            break;
        }
    }
    auto width = static_cast<int>(line1.size());
    int column = middleColumn - roundHalfEven(width / 2.0);
    // With 3 lines, 1.5 rounds to 2: the frame starts on row 9 and the text on row 11.
    int row = middleRow - roundHalfEven(n / 2.0);
    drawWindowAt(column - 2, row - 1, width + 4, n + 3, title);
    putTextAt(row + 1, column, line1);
    for (int k = 2; k <= n; ++k) putTextAt(row + k, column, lines[k - 1]);
}

void showProgress(std::string_view title, std::string_view line) {
    showMessage(title, line, "", "", "");
    showScreen();
}

bool answeredYes() { return isYes(waitKey()); }

// The cast matters because toupper is undefined for negative values, which bytes above 127 can be.
bool isYes(std::string_view key) { return key.size() == 1 && std::toupper(static_cast<unsigned char>(key[0])) == 'Y'; }

bool unsavedChangesMayGo(std::string_view title, std::string_view question) {
    showMessage(title, "The race has changes that", "are not saved in a file.", question, "");
    return answeredYes();
}

}  // namespace halvex
