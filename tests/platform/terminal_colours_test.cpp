// The PC palette on curses terminals of sixteen, eight and no colours.
#include <gtest/gtest.h>

// Must stand before curses.h is included, because ncurses reads it there to decide whether to
// declare its wide-character functions and key codes.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <map>

#include "platform/terminal/terminal_colours.h"

namespace halvex::terminal {
namespace {

// The palette has blue at 1 and red at 4, while curses has red at 1 and blue at 4, so the lowest
// and highest of the three colour bits trade places. Palette 3 (cyan) becomes 6, and palette 14
// becomes 3 + 8 = 11, since the bright half keeps its offset of 8.
TEST(TerminalColours, PaletteOrderDiffersFromCurses) {
    struct Case {
        int palette;
        short curses;
    };
    // clang-format off
    const Case cases[] = {
        {0, COLOR_BLACK}, {1, COLOR_BLUE},        {2, COLOR_GREEN},       {3, COLOR_CYAN},
        {4, COLOR_RED},   {5, COLOR_MAGENTA},     {6, COLOR_YELLOW},      {7, COLOR_WHITE},
        {8, COLOR_BLACK + 8}, {9, COLOR_BLUE + 8}, {12, COLOR_RED + 8}, {14, COLOR_YELLOW + 8},
        {15, COLOR_WHITE + 8},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(cursesColour(c.palette), c.curses) << "palette colour " << c.palette;
}

// Sixteen colours need 16 x 8 = 128 pairs and eight need 8 x 8 = 64. With exactly that many, pair
// 0 has to carry one combination and the flag is true; with 256 it is left out. Sixteen colours
// with only 64 pairs drop to eight, and eight colours with 16 pairs drop to none.
TEST(TerminalColours, SetupFollowsWhatTheTerminalHas) {
    struct Case {
        const char* name;
        bool hasColours;
        int colours;
        int pairs;
        ColourSetup expected;
    };
    const Case cases[] = {
        {"xterm-256color", true, 256, 65536, {ColourMode::Sixteen, false}},
        {"xterm-16color", true, 16, 256, {ColourMode::Sixteen, false}},
        {"sixteen colours, just enough pairs", true, 16, 128, {ColourMode::Sixteen, true}},
        {"xterm, screen, linux", true, 8, 64, {ColourMode::Eight, true}},
        {"eight colours, pairs to spare", true, 8, 256, {ColourMode::Eight, false}},
        {"sixteen colours but too few pairs", true, 16, 64, {ColourMode::Eight, true}},
        {"too few pairs for eight by eight", true, 8, 16, {ColourMode::None, false}},
        {"vt100", false, -1, -1, {ColourMode::None, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(chooseColourSetup(c.hasColours, c.colours, c.pairs), c.expected) << c.name;
}

// Every foreground on every background must come out in its own colours:
// the pair it is given must be defined with exactly those colours, within
// the pairs the terminal has.
TEST(TerminalColours, EachCombinationGetsAPairOfItsOwnColours) {
    // clang-format off
    const ColourSetup setups[] = {
        {ColourMode::Sixteen, false}, {ColourMode::Sixteen, true}, {ColourMode::Eight, false}, {ColourMode::Eight, true}};
    // clang-format on
    for (const ColourSetup& setup : setups) {
        // Backgrounds count as eight in both modes, because a bright background shares the pair of
        // its dark form.
        int combinations = setup.mode == ColourMode::Sixteen ? 128 : 64;
        // This is an exclusive upper limit. When pair 0 is used, 128 combinations fill 0 to 127;
        // when it is not, they fill 1 to 128 and the limit is 129.
        int pairsOnTerminal = setup.greyOnBlackIsPairZero ? combinations : combinations + 1;
        std::map<short, PairColours> defined;
        for (const auto& p : pairsFor(setup)) {
            EXPECT_GT(p.pair, 0) << "pair 0 cannot be defined with init_pair";
            EXPECT_LT(p.pair, pairsOnTerminal);
            // emplace leaves an existing entry alone and returns false in second, which is how a
            // pair number given out twice shows up.
            EXPECT_TRUE(defined.emplace(p.pair, p).second) << "pair " << p.pair << " defined twice";
        }
        // Grey on black is not among the pairs to define in this setup, so it is added by hand;
        // otherwise the lookup for 7 on 0 would find nothing.
        if (setup.greyOnBlackIsPairZero) defined[0] = {0, COLOR_WHITE, COLOR_BLACK};  // assume_default_colors
        for (int fg = 0; fg < 16; ++fg) {
            for (int bg = 0; bg < 16; ++bg) {
                SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(setup.mode)
                                                << (setup.greyOnBlackIsPairZero ? " with" : " without") << " pair 0, "
                                                << fg << " on " << bg);
                CellStyle style = styleFor(fg, bg, setup);
                // This has to be an ASSERT: the lookup on the next line would insert an empty
                // entry for a missing pair, and later combinations would then find it as if it had
                // been defined.
                ASSERT_TRUE(defined.count(style.pair)) << "pair " << style.pair << " never defined";
                const PairColours& p = defined[style.pair];
                // With eight colours the bright bit is stripped from the pair and shown by bold
                // instead: foreground 12 expects plain COLOR_RED, where sixteen colours expect
                // COLOR_RED + 8.
                short expectedForeground = setup.mode == ColourMode::Sixteen ? cursesColour(fg) : cursesColour(fg & 7);
                EXPECT_EQ(p.foreground, expectedForeground);
                EXPECT_EQ(p.background, cursesColour(bg & 7)) << "bright backgrounds show dark";
                EXPECT_EQ(style.bold, setup.mode == ColourMode::Eight && fg >= 8)
                    << "bold stands in for bright only with eight colours";
                EXPECT_FALSE(style.reverse);
            }
        }
    }
}

// In these rows a foreground of 8 or more gives bold and no reverse. A dark foreground gives
// reverse when the background, cut to its low three bits, is neither black nor the same colour: 0
// on 11 compares 0 with 3 and reverses, while 3 on 11 compares 3 with 3 and stays plain.
TEST(TerminalColours, MonochromeUsesBoldAndReverse) {
    struct Case {
        const char* name;
        int foreground;
        int background;
        bool bold;
        bool reverse;
    };
    const Case cases[] = {
        {"bright white on blue", 15, 1, true, false},
        {"black on cyan (a menu)", 0, 3, false, true},
        {"grey on black", 7, 0, false, false},
        {"black on grey", 0, 7, false, true},
        {"blue on grey", 1, 7, false, true},
        {"yellow on red", 14, 4, true, false},
        {"black on bright cyan, shown as cyan", 0, 11, false, true},
        {"dark grey on black (a shadow)", 8, 0, true, false},
        {"black on black (a monochrome shadow): equal, so plain", 0, 0, false, false},
        {"cyan on bright cyan, shown as cyan: equal, so plain", 3, 11, false, false},
    };
    for (const auto& c : cases) {
        // The default-made setup stands for a terminal without colours, so changing the defaults
        // of ColourSetup would change what this test exercises.
        CellStyle style = styleFor(c.foreground, c.background, ColourSetup{});
        EXPECT_EQ(style.pair, 0) << c.name;
        EXPECT_EQ(style.bold, c.bold) << c.name;
        EXPECT_EQ(style.reverse, c.reverse) << c.name;
    }
}

}  // namespace
}  // namespace halvex::terminal
