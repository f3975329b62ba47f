// The palette-to-curses colour table and the colour pair numbering.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/terminal_colours.h"

#include <curses.h>

namespace halvex::terminal {

namespace {

// The PC palette puts blue first and red fourth; curses has them the other
// way round, and calls brown yellow.
const short cursesOfPalette[8] = {
    COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN, COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

// Perceived brightness of each palette colour (the VGA colours' luma, in
// percent), for telling which of two colours is the lighter on a
// monochrome terminal.
const int brightness[16] = {0, 8, 39, 47, 20, 28, 40, 67, 33, 41, 72, 80, 53, 61, 92, 100};

int combinations(ColourMode mode) { return mode == ColourMode::Sixteen ? 128 : 64; }

// Pairs are numbered by foreground and background: from 1 up, or, when
// pair 0 must be used, turned round so that grey on black is pair 0.
short pairNumber(short foreground, short background, const ColourSetup& setup) {
    int n = foreground * 8 + background;
    if (!setup.greyOnBlackIsPairZero) return static_cast<short>(n + 1);
    int greyOnBlack = COLOR_WHITE * 8 + COLOR_BLACK;
    int count = combinations(setup.mode);
    return static_cast<short>((n - greyOnBlack + count) % count);
}

}  // namespace

ColourSetup chooseColourSetup(bool hasColours, int colours, int colourPairs) {
    if (!hasColours) return {};
    for (ColourMode mode : {ColourMode::Sixteen, ColourMode::Eight}) {
        int needed = combinations(mode);
        if (colours >= (mode == ColourMode::Sixteen ? 16 : 8) && colourPairs >= needed) {
            return {mode, colourPairs == needed};
        }
    }
    return {};
}

short cursesColour(int paletteColour) {
    paletteColour &= 15;
    short dark = cursesOfPalette[paletteColour & 7];
    return paletteColour >= 8 ? static_cast<short>(dark + 8) : dark;
}

CellStyle styleFor(int foreground, int background, const ColourSetup& setup) {
    foreground &= 15;
    background &= 7;
    CellStyle style;
    switch (setup.mode) {
        case ColourMode::Sixteen:
            style.pair = pairNumber(cursesColour(foreground), cursesColour(background), setup);
            break;
        case ColourMode::Eight:
            style.pair = pairNumber(cursesColour(foreground & 7), cursesColour(background), setup);
            style.bold = foreground >= 8;
            break;
        case ColourMode::None:
            style.bold = foreground >= 8;
            style.reverse = brightness[background] > brightness[foreground];
            break;
    }
    return style;
}

std::vector<PairColours> pairsFor(const ColourSetup& setup) {
    std::vector<PairColours> pairs;
    if (setup.mode == ColourMode::None) return pairs;
    short foregrounds = setup.mode == ColourMode::Sixteen ? 16 : 8;
    for (short f = 0; f < foregrounds; ++f) {
        for (short b = 0; b < 8; ++b) {
            short pair = pairNumber(f, b, setup);
            if (pair != 0) pairs.push_back({pair, f, b});
        }
    }
    return pairs;
}

}  // namespace halvex::terminal
