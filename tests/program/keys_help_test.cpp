// The keys section of --help: written from the screens' tables, the keys
// that do the same on one line, every line within the terminal's width.
#include "program/keys_help.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/race_data.h"

namespace halvex {
namespace {

// Checks the help's key section twice: small made-up tables pin its exact layout, and the
// program's own tables are held to the terminal's width. The made-up keys share this one handler,
// since the tests only have the text written and press no key.
AfterKey nothing() { return AfterKey::stay; }

TEST(KeysHelp, EachScreenWithItsKeysAndThoseThatDoTheSameTogether) {
    const ScreenKey first[] = {
        {"Up", &KeyCodes::up, {}, "go to the previous field", nothing},
        {"Down", &KeyCodes::down, {}, "go to the next field", nothing},
        {"F10", &KeyCodes::f10, {"F10 - Stamp", 21, 43}, "stamp the time", nothing},
        {"Enter", &KeyCodes::enter, {}, "go to the next field", nothing},
    };
    const ScreenKey second[] = {
        {"PgUp", &KeyCodes::pageUp, {}, "the previous or the next page", nothing},
        {"PgDn", &KeyCodes::pageDown, {}, "the previous or the next page", nothing},
    };
    const ScreenKeys screens[] = {{"Editor", first}, {"List", second}};
    // Enter stands last in its table but joins Down, whose text is the same word for word, at
    // Down's place. Both screens start their descriptions in one column.
    EXPECT_EQ(keysHelp(screens),
              "Keys:\n"
              "  Editor:\n"
              "    Up           go to the previous field\n"
              "    Down, Enter  go to the next field\n"
              "    F10          stamp the time\n"
              "  List:\n"
              "    PgUp, PgDn   the previous or the next page\n");
}

TEST(KeysHelp, TheProgramsKeysFitTheTerminal) {
    std::istringstream help(keysHelp(screenKeyTables));
    std::string line;
    int lines = 0;
    while (std::getline(help, line)) {
        EXPECT_LE(line.size(), 80U) << line;
        ++lines;
    }
    // The heading and one line for each screen would come even without keys; more lines prove that
    // keys were listed and measured.
    EXPECT_GT(lines, 1 + static_cast<int>(screenKeyTables.size()));
}

}  // namespace
}  // namespace halvex
