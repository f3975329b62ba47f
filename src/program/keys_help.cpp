// The keys section of --help, written from the screens' key tables.
#include "program/keys_help.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "entry/competitors.h"
#include "entry/finish_line.h"
#include "entry/fleets.h"
#include "entry/handicaps.h"
#include "entry/picker.h"
#include "entry/race_info.h"
#include "timing/countdown.h"
#include "timing/time_sheet.h"
#include "ui/fields.h"
#include "ui/menu.h"

namespace halvex {

namespace {

// Turns the screens' key tables into the keys section of the help text, in the order of this
// array. keysHelp works in two passes: it first has helpLines merge each screen's keys and
// measures the widest names, then writes the lines, so the help texts of all screens start in one
// column.
const ScreenKeys allScreens[] = {
    {"Menus", menuKeys},
    {"Entry fields", entryFieldKeys},
    {"Race information", raceInfoKeys},
    {"Fleets", fleetsKeys},
    {"Competitor editor", competitorEditorKeys},
    {"Finish line", finishLineKeys},
    {"Competitor list", pickerKeys},
    {"Class table", classTableKeys},
    {"Countdown", countdownKeys},
    {"Time sheet", timeSheetKeys},
};

struct HelpLine {
    std::string names;
    // Only a view: the key table's text must outlive the line.
    std::string_view help;
};

std::vector<HelpLine> helpLines(std::span<const ScreenKey> keys) {
    std::vector<HelpLine> lines;
    for (const ScreenKey& k : keys) {
        // Searches all lines so far, so keys with the same help join even when others stand
        // between them, and lines keep the order of first appearance.
        auto same = std::find_if(lines.begin(), lines.end(), [&](const HelpLine& l) { return l.help == k.help; });
        if (same == lines.end()) {
            lines.push_back({k.name, k.help});
        } else {
            same->names += std::string(", ") + k.name;
        }
    }
    return lines;
}

}  // namespace

// The header's extern declaration gives this const object external linkage.
const std::span<const ScreenKeys> screenKeyTables = allScreens;

std::string keysHelp(std::span<const ScreenKeys> screens) {
    std::vector<std::vector<HelpLine>> lines;
    std::size_t namesWidth = 0;
    for (const ScreenKeys& screen : screens) {
        lines.push_back(helpLines(screen.keys));
        for (const HelpLine& line : lines.back()) namesWidth = std::max(namesWidth, line.names.size());
    }
    std::string text = "Keys:\n";
    for (std::size_t i = 0; i < screens.size(); ++i) {
        text += std::string("  ") + screens[i].screen + ":\n";
        for (const HelpLine& line : lines[i]) {
            // namesWidth is at least each names' size, so the subtraction cannot wrap: with a
            // widest of 10, "F1" gets 10 blanks.
            text += "    " + line.names + std::string(namesWidth + 2 - line.names.size(), ' ');
            text += std::string(line.help) + "\n";
        }
    }
    return text;
}

}  // namespace halvex
