// The competitor picker. Empty records are listed like the others, so that
// the officer can also jump to the next free number. Letters and digits
// typed find a competitor by the start of its sail number or helm. Its keys
// and their hint line are one table.
#include "entry/picker.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/race_data.h"
#include "core/text.h"
#include "platform/platform.h"
#include "ui/key_table.h"
#include "ui/screen.h"

namespace halvex {

namespace {

constexpr int lastTop = maxCompetitors - pickerRows;
constexpr int textColumn = 6;

struct Picker {
    int selected = 1;
    int top = 0;                                    // entries above the first list row
    int barRow = 1;                                 // the list row the bar was last drawn on
    std::array<std::string, pickerRows + 1> lines;  // 1-based like the rows
    std::int16_t chosen = 0;                        // the competitor to return
    std::string found;                              // the letters and digits typed to find one
};
Picker picker;

std::string lineText(const Competitor& c) {
    return std::string(c.helm.stored().substr(0, 10)) + "  " + std::string(c.sailNo.stored().substr(0, 10)) + "  " +
           c.boatClass.str();
}

std::string numberColumns(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d ", n);
    return text;
}

constexpr int bottomRow = 21;
constexpr int frameWidth = 52;

// The bottom row holds the hints, or what has been typed to find a
// competitor while there is any.
void drawBottomRow(const Picker& p) {
    setColours(normalForeground, windowBackground);
    putTextAt(bottomRow, 1, frameBottomLeft + std::string(frameWidth - 2, frameHorizontal) + frameBottomRight);
    if (p.found.empty()) {
        drawKeyBar(pickerKeys);
    } else {
        putTextAt(bottomRow, textColumn, "Find: " + p.found + " ");
    }
}

void drawFrame() {
    drawWindowAt(1, 1, frameWidth, 20, "");
    putTextAt(1, 5, "\xB4Helm" + std::string(8, ' ') + "SailNo" + std::string(6, ' ') + "Class\xC3");
    drawKeyBar(pickerKeys);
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

AfterKey barUp() {
    Picker& p = picker;
    if (p.selected > 1) {
        --p.selected;
        if (p.barRow == 1 && p.top > 0) {
            --p.top;
            drawPage(p);
        }
        drawBar(p);
    }
    return AfterKey::stay;
}

AfterKey barDown() {
    Picker& p = picker;
    if (p.selected < maxCompetitors) {
        ++p.selected;
        if (p.barRow == pickerRows) {
            ++p.top;
            drawPage(p);
        }
        drawBar(p);
    }
    return AfterKey::stay;
}

AfterKey previousPage() {
    Picker& p = picker;
    if (p.top > 0) {
        p.top = std::max(p.top - pickerRows, 0);
        p.selected = p.top + 1;
        drawPage(p);
    } else {
        p.selected = 1;
        drawBar(p);
    }
    return AfterKey::stay;
}

AfterKey nextPage() {
    Picker& p = picker;
    p.top = std::min(p.top + pickerRows, lastTop);
    p.selected = p.top + 1;
    drawPage(p);
    return AfterKey::stay;
}

AfterKey firstCompetitor() {
    Picker& p = picker;
    p.top = 0;
    p.selected = 1;
    drawPage(p);
    return AfterKey::stay;
}

AfterKey lastCompetitor() {
    Picker& p = picker;
    p.top = lastTop;
    p.selected = maxCompetitors;
    drawPage(p);
    return AfterKey::stay;
}

AfterKey goToSelected() {
    picker.chosen = static_cast<std::int16_t>(picker.selected);
    return AfterKey::leave;
}

AfterKey cancel() { return AfterKey::leave; }

// The bar goes to the first competitor whose sail number (blanks removed)
// or helm begins with what has been typed; with none it stays.
void findTyped(Picker& p) {
    drawBottomRow(p);
    if (p.found.empty()) return;
    const std::string wanted = capitals(p.found);
    for (int n = 1; n <= maxCompetitors; ++n) {
        const Competitor& c = competitors[n];
        if (comparedForm(c.sailNo.stored()).starts_with(wanted) || capitals(c.helm.trimmed()).starts_with(wanted)) {
            p.selected = n;
            if (n <= p.top || n > p.top + pickerRows) {
                p.top = std::min(n - 1, lastTop);
                drawPage(p);
            }
            drawBar(p);
            return;
        }
    }
}

AfterKey takeBackFound() {
    if (!picker.found.empty()) {
        picker.found.pop_back();
        findTyped(picker);
    }
    return AfterKey::stay;
}

bool isLetterOrDigit(const std::string& key) {
    if (key.size() != 1) return false;
    const char ch = key[0];
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

constexpr const char* moveBar = "move the bar";
constexpr const char* otherPage = "the previous or the next page of 19 competitors";
constexpr const char* firstOrLast = "competitor 1 on the first page, or competitor 200 on the last";
constexpr const char* backToShown = "back to the competitor the editor showed";

// clang-format off
const ScreenKey listKeys[] = {
    {"Up", &KeyCodes::up, {}, moveBar, barUp},
    {"Down", &KeyCodes::down, {}, moveBar, barDown},
    {"PgUp", &KeyCodes::pageUp, {}, otherPage, previousPage},
    {"PgDn", &KeyCodes::pageDown, {}, otherPage, nextPage},
    {"Home", &KeyCodes::home, {}, firstOrLast, firstCompetitor},
    {"End", &KeyCodes::end, {}, firstOrLast, lastCompetitor},
    {"Enter", &KeyCodes::enter, {"Enter = Goto competitor", 21, 24}, "go to the highlighted competitor",
     goToSelected},
    {"Escape", &KeyCodes::escape, {"Escape = Cancel \xDD ", 21, 6}, backToShown, cancel},
    {"F4", &KeyCodes::f4, {}, backToShown, cancel},
    {"Backspace", &KeyCodes::backspace, {}, "take back a character of what is typed to find a competitor",
     takeBackFound},
};
// clang-format on

}  // namespace

constinit const std::span<const ScreenKey> pickerKeys = listKeys;

std::int16_t pickCompetitor(std::int16_t current) {
    cursorVisible = flagTrue;
    picker = {};
    picker.chosen = current;
    drawFrame();
    drawPage(picker);
    for (;;) {
        const std::string key = waitKey();
        const ScreenKey* k = keyWithText(pickerKeys, key);
        if (k == nullptr && isLetterOrDigit(key) && picker.found.size() < 20) {
            picker.found += key;
            findTyped(picker);
        } else if (actOnKey(k) == AfterKey::leave) {
            return picker.chosen;
        }
    }
}

}  // namespace halvex
