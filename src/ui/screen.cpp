// Screen primitives.
#include "ui/screen.h"

#include <algorithm>
#include <string>

#include "core/race_data.h"
#include "core/time_values.h"
#include "platform/platform.h"

namespace halvex {

// Draws text, windows and the status line, and waits for keys. Colours go through setColours,
// which also records them in currentForeground and currentBackground for code that has to restore
// them. centreText, drawWindow and the shadows end in the normal window colours, so a caller that
// wants others must set them again afterwards.
void setColourScheme(bool monochrome) { useSchemeColours(monochrome ? monochromeSchemeColours : colourSchemeColours); }

void toggleColourScheme() {
    monochromeScheme = monochromeScheme ? flagFalse : flagTrue;
    setColourScheme(monochromeScheme != 0);
}

void setColours(int foreground, int background) {
    currentForeground = static_cast<std::int16_t>(foreground);
    currentBackground = static_cast<std::int16_t>(background);
    setTextColours(foreground, background);
}

void highlightColours() {
    // Normal text on a background of its own colour could not be read, so the pair is swapped.
    if (highlightBackground == normalForeground) {
        setColours(windowBackground, normalForeground);
    } else {
        setColours(normalForeground, highlightBackground);
    }
}

void fieldColours(bool active) {
    if (active) {
        highlightColours();
    } else {
        setColours(normalForeground, windowBackground);
    }
}

void putTextAt(int row, int column, std::string_view text) {
    moveCursor(row, column);
    putText(text);
}

// Paints the whole row, which wipes what stood there. A text of 27 characters has a half of 13.5,
// rounded to 14, so 26 blanks go before it and 27 after. A text wider than the screen gets no
// blanks.
void centreText(std::string_view text, int row, bool highlight) {
    moveCursor(row, 1, false);
    auto length = static_cast<int>(text.size());
    int half = roundHalfEven(length / 2.0);
    int lead = middleColumn - half;
    if (highlight) highlightColours();
    std::string line(static_cast<std::size_t>(lead > 0 ? lead : 0), ' ');
    line += text;
    int trailing = screenColumns - lead - length;
    if (trailing > 0) line.append(static_cast<std::size_t>(trailing), ' ');
    putText(line);
    setColours(normalForeground, windowBackground);
}

namespace {

void shadowAt(int row, int column, int count) {
    if (column > screenColumns) return;
    // Cuts the shadow at the right edge: from column 80 only one of two characters is drawn.
    count = std::min(count, screenColumns + 1 - column);
    setColours(shadowForeground, screenBackground);
    putTextAt(row, column, std::string(static_cast<std::size_t>(count), shadowCharacter));
    setColours(normalForeground, windowBackground);
}

}  // namespace

void drawWindow(std::int16_t& column, std::int16_t& row, int width, int height, std::string_view title, bool centre) {
    if (centre) {
        // The computed place goes back to the caller through the references.
        column = static_cast<std::int16_t>(centredColumn(width));
        row = static_cast<std::int16_t>(centredRow(height));
    }
    const int c = column;
    const int r = row;
    // The test keeps a width below 2 from turning into a huge unsigned count.
    const auto inner = static_cast<std::size_t>(width > 2 ? width - 2 : 0);
    setColours(normalForeground, windowBackground);
    putTextAt(r, c, frameTopLeft + std::string(inner, frameHorizontal) + frameTopRight);
    if (!title.empty()) {
        putTextAt(r, c + 1, " " + std::string(title) + " ");
    }
    // height counts the rows below the top border, so a window of height 10 fills 11 rows. The
    // shadow starts two rows down.
    for (int i = 1; i <= height - 1; ++i) {
        putTextAt(r + i, c, frameVertical + std::string(inner, ' ') + frameVertical);
        if (i >= 2) shadowAt(r + i, c + width, 2);
    }
    putTextAt(r + height, c, frameBottomLeft + std::string(inner, frameHorizontal) + frameBottomRight);
    shadowAt(r + height, c + width, 2);
    // Left out when the window's last row is the bottom row of the screen.
    if (r + height + 1 <= screenRows) shadowAt(r + height + 1, c + 2, width);
    setColours(normalForeground, windowBackground);
}

void drawWindowAt(int column, int row, int width, int height, std::string_view title) {
    auto c = static_cast<std::int16_t>(column);
    auto r = static_cast<std::int16_t>(row);
    drawWindow(c, r, width, height, title, false);
}

void showFileName() {
    moveCursor(statusRow, 1, false);
    // The ten blanks wipe the end of a longer name shown before.
    putText((raceFileName.empty() ? std::string("Untitled") : raceFileName) + std::string(10, ' '));
    moveCursor(statusRow, clockColumn);
    putText(clockText());
}

void openScreen(Opening opening) {
    setColours(normalForeground, screenBackground);
    clearScreen();
    if (opening == Opening::withStatusLine) showFileName();
}

// The tick gets its turn before each read, so the clock keeps running even while keys are waiting.
// idle is called only when no key was there.
std::string waitKey() {
    for (;;) {
        runTickIfDue();
        std::string key = readKey();
        if (!key.empty()) return key;
        idle();
    }
}

void pause() { waitKey(); }

}  // namespace halvex
