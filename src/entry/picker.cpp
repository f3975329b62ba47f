// The competitor picker. Empty records are listed like the others, so that
// the officer can also jump to the next free number.
#include "entry/picker.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/race_data.h"
#include "platform/platform.h"
#include "ui/screen.h"

namespace halvex {

namespace {

constexpr int lastTop = maxCompetitors - pickerRows;
constexpr int textColumn = 6;

struct Picker {
    int selected = 1;
    int top = 0;      // entries above the first list row
    int barRow = 1;   // the list row the bar was last drawn on
    std::array<std::string, pickerRows + 1> lines;  // 1-based like the rows
};

std::string lineText(const Competitor& c) {
    return std::string(c.helm.stored().substr(0, 10)) + "  " + std::string(c.sailNo.stored().substr(0, 10)) +
           "  " + c.boatClass.str();
}

std::string numberColumns(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d ", n);
    return text;
}

void drawFrame() {
    drawWindowAt(1, 1, 52, 20, "");
    putTextAt(1, 5, "\xB4" "Helm" + std::string(8, ' ') + "SailNo" + std::string(6, ' ') + "Class" "\xC3");
    putTextAt(21, 6, "Escape = Cancel \xDD Enter = Goto competitor");
}

void drawBar(Picker& p) {
    fieldColours(false);
    putTextAt(p.barRow + 1, textColumn, p.lines[static_cast<std::size_t>(p.barRow)]);
    p.barRow = p.selected - p.top;
    fieldColours(true);
    putTextAt(p.barRow + 1, textColumn, p.lines[static_cast<std::size_t>(p.barRow)]);
    fieldColours(false);
}

void drawPage(Picker& p) {
    fieldColours(false);
    for (int i = 1; i <= pickerRows; ++i) {
        const int n = p.top + i;
        p.lines[static_cast<std::size_t>(i)] = lineText(competitors[n]);
        putTextAt(i + 1, 2, numberColumns(n) + p.lines[static_cast<std::size_t>(i)]);
    }
    drawBar(p);
}

}  // namespace

std::int16_t pickCompetitor(std::int16_t current) {
    cursorVisible = flagTrue;
    Picker p;
    drawFrame();
    drawPage(p);
    for (;;) {
        const std::string key = waitKey();
        if (key == keyCodes.up) {
            if (p.selected > 1) {
                --p.selected;
                if (p.barRow == 1 && p.top > 0) {
                    --p.top;
                    drawPage(p);
                }
                drawBar(p);
            }
        } else if (key == keyCodes.down) {
            if (p.selected < maxCompetitors) {
                ++p.selected;
                if (p.barRow == pickerRows) {
                    ++p.top;
                    drawPage(p);
                }
                drawBar(p);
            }
        } else if (key == keyCodes.pageUp) {
            if (p.top > 0) {
                p.top = std::max(p.top - pickerRows, 0);
                p.selected = p.top + 1;
                drawPage(p);
            } else {
                p.selected = 1;
                drawBar(p);
            }
        } else if (key == keyCodes.pageDown) {
            p.top = std::min(p.top + pickerRows, lastTop);
            p.selected = p.top + 1;
            drawPage(p);
        } else if (key == keyCodes.home) {
            p.top = 0;
            p.selected = 1;
            drawPage(p);
        } else if (key == keyCodes.end) {
            p.top = lastTop;
            p.selected = maxCompetitors;
            drawPage(p);
        } else if (key == keyCodes.enter) {
            return static_cast<std::int16_t>(p.selected);
        } else if (key == keyCodes.escape) {
            return current;
        }
    }
}

}  // namespace halvex
