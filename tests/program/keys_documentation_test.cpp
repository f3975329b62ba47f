// The keys as the user's guide's Keys table and the manual page's KEYS section
// name them, screen by screen, against the screens' own tables; and the
// tables themselves: each key under its own name, once, and on a screen of
// fields only keys that end a field.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "program/keys_help.h"
#include "support/source_files.h"
#include "ui/fields.h"

namespace halvex {
namespace {

using Names = std::set<std::string>;
// Key names by the place of the documentation they stand under.
using Documented = std::map<std::string, Names>;

// Where the documentation lists each screen's keys: its own place, and for
// the forms, whose keys move between fields the same way, "forms" as well.
const std::map<std::string, Names> placesOfScreen = {
    {"menus", {"menus"}},
    {"entry fields", {"entry fields"}},
    {"race information", {"forms", "race information"}},
    {"fleets", {"forms", "fleets"}},
    {"competitor editor", {"forms", "competitor editor"}},
    {"finish line", {"finish line"}},
    {"competitor list", {"competitor list"}},
    {"class table", {"forms", "class table"}},
    {"countdown", {"countdown"}},
    {"time sheet", {"time sheet"}},
};

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
        parts.push_back(trimmed(text.substr(start, at - start)));
    }
    parts.push_back(trimmed(text.substr(start)));
    return parts;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The guide's Keys table: "| Up, Down | menus, forms | what it does |".
Documented guideKeys() {
    Documented documented;
    bool inKeys = false;
    for (const std::string& line : linesOf(sourceFileBytes("doc/guide.md"))) {
        if (line.rfind("## ", 0) == 0) inKeys = line == "## Keys";
        if (!inKeys || line.rfind("| ", 0) != 0 || line.rfind("| Key |", 0) == 0) continue;
        const std::vector<std::string> cells = split(line.substr(1), "|");
        if (cells.size() < 3) {
            ADD_FAILURE() << "doc/guide.md: Keys row without key, place and text: " << line;
            continue;
        }
        for (const std::string& place : split(cells[1], ",")) {
            for (const std::string& key : split(cells[0], ",")) documented[place].insert(key);
        }
    }
    return documented;
}

// The manual page's KEYS section: a subsection a place (".SS Class table
// (Options, Edit Handicaps)" is the class table), and in it each tagged
// paragraph's tag the keys (".TP" then ".B F4\fR, \fPEscape").
Documented manualKeys() {
    Documented documented;
    bool inKeys = false;
    bool tagNext = false;
    std::string place;
    for (const std::string& line : linesOf(sourceFileBytes("doc/halvex.1"))) {
        if (line.rfind(".SH ", 0) == 0) inKeys = line == ".SH KEYS";
        if (!inKeys) continue;
        if (line.rfind(".SS ", 0) == 0) {
            place = lowerCase(
                line.substr(4, line.find(" (") == std::string::npos ? std::string::npos : line.find(" (") - 4));
        } else if (line == ".TP") {
            tagNext = true;
        } else if (tagNext) {
            tagNext = false;
            if (line.rfind(".B ", 0) != 0) {
                ADD_FAILURE() << "manual key tag not in bold: " << line;
                continue;
            }
            std::string tag = line.substr(3);
            for (const char* font : {"\\fR", "\\fP", "\\fB"}) {
                for (std::size_t at; (at = tag.find(font)) != std::string::npos;) tag.erase(at, 3);
            }
            for (const std::string& key : split(tag, ",")) documented[place].insert(key);
        }
    }
    return documented;
}

Names tableNames(const ScreenKeys& screen) {
    Names names;
    for (const ScreenKey& k : screen.keys) names.insert(k.name);
    return names;
}

Names documentedFor(const Documented& documented, const Names& places) {
    Names names;
    for (const std::string& place : places) {
        if (auto found = documented.find(place); found != documented.end()) {
            names.insert(found->second.begin(), found->second.end());
        }
    }
    return names;
}

std::string listed(const Names& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return "{" + text + "}";
}

TEST(KeysDocumentation, TheGuideAndTheManualNameEachScreensKeysAsItsTable) {
    const Documented guide = guideKeys();
    const Documented manual = manualKeys();
    Names knownPlaces;
    for (const ScreenKeys& screen : screenKeyTables) {
        SCOPED_TRACE(screen.screen);
        const auto places = placesOfScreen.find(lowerCase(screen.screen));
        if (places == placesOfScreen.end()) {
            ADD_FAILURE() << "no place in the documentation for the keys of " << screen.screen;
            continue;
        }
        knownPlaces.insert(places->second.begin(), places->second.end());
        const Names keys = tableNames(screen);
        EXPECT_EQ(listed(documentedFor(guide, places->second)), listed(keys)) << "doc/guide.md, Keys";
        EXPECT_EQ(listed(documentedFor(manual, places->second)), listed(keys)) << "doc/halvex.1, KEYS";
    }
    for (const auto* documented : {&guide, &manual}) {
        for (const auto& [place, keys] : *documented) {
            EXPECT_TRUE(knownPlaces.count(place)) << "keys documented for \"" << place << "\", which is no screen";
        }
    }
}

TEST(KeysDocumentation, EachKeyOfATableStandsUnderItsOwnNameOnce) {
    // clang-format off
    const struct {
        std::string KeyCodes::*key;
        const char* name;
    } names[] = {
        {&KeyCodes::enter, "Enter"}, {&KeyCodes::escape, "Escape"},   {&KeyCodes::space, "Space"},
        {&KeyCodes::up, "Up"},       {&KeyCodes::down, "Down"},       {&KeyCodes::left, "Left"},
        {&KeyCodes::right, "Right"}, {&KeyCodes::pageUp, "PgUp"},     {&KeyCodes::pageDown, "PgDn"},
        {&KeyCodes::home, "Home"},   {&KeyCodes::end, "End"},         {&KeyCodes::deleteKey, "Delete"},
        {&KeyCodes::backspace, "Backspace"},                          {&KeyCodes::f1, "F1"},
        {&KeyCodes::f2, "F2"},       {&KeyCodes::f3, "F3"},           {&KeyCodes::f4, "F4"},
        {&KeyCodes::f5, "F5"},       {&KeyCodes::f6, "F6"},           {&KeyCodes::f7, "F7"},
        {&KeyCodes::f8, "F8"},       {&KeyCodes::f9, "F9"},           {&KeyCodes::f10, "F10"},
    };
    // clang-format on
    for (const ScreenKeys& screen : screenKeyTables) {
        SCOPED_TRACE(screen.screen);
        Names seen;
        for (const ScreenKey& k : screen.keys) {
            const auto named =
                std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return n.key == k.key; });
            ASSERT_NE(named, std::end(names)) << k.name << " is no key of the key codes";
            EXPECT_STREQ(k.name, named->name);
            EXPECT_TRUE(seen.insert(k.name).second) << k.name << " twice";
        }
    }
}

// A screen of fields hears a key only through the field it ends: a key that
// ends no field (Space, F9) would never count there.
TEST(KeysDocumentation, TheFormsHoldOnlyKeysThatEndAField) {
    for (const ScreenKeys& screen : screenKeyTables) {
        const auto places = placesOfScreen.find(lowerCase(screen.screen));
        if (places == placesOfScreen.end() || !places->second.count("forms")) continue;
        for (const ScreenKey& k : screen.keys) {
            EXPECT_NE(endingCode(keyCodes.*k.key), endNone) << screen.screen << ": " << k.name;
        }
    }
}

}  // namespace
}  // namespace halvex
