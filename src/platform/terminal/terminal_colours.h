// The PC text palette on a curses terminal: which colour numbers, colour
// pairs and attributes show each foreground and background.
#pragma once

#include <vector>

namespace halvex::terminal {

// Sixteen: every foreground has its own colour. Eight: the bright
// foregrounds are the dark ones in bold. None: a monochrome terminal,
// where bold and reverse video stand in for the colours.
enum class ColourMode { Sixteen, Eight, None };

struct ColourSetup {
    ColourMode mode = ColourMode::None;
    // With exactly as many pairs as combinations (64 on xterm or screen),
    // grey on black takes pair 0, which curses cannot redefine with
    // init_pair; it is set with assume_default_colors instead. Otherwise
    // pair 0 stays the terminal's own colours and no cell uses it.
    bool greyOnBlackIsPairZero = false;
    bool operator==(const ColourSetup&) const = default;
};

ColourSetup chooseColourSetup(bool hasColours, int colours, int colourPairs);

// The curses colour number for palette colour 0 to 15 (8 to 15 are the
// curses numbers 8 to 15 of a sixteen-colour terminal).
short cursesColour(int paletteColour);

struct CellStyle {
    short pair = 0;
    bool bold = false;
    bool reverse = false;
    bool operator==(const CellStyle&) const = default;
};

// How a cell in palette foreground 0 to 15 on background 0 to 15 shows.
// Backgrounds above 7 show as the value minus 8.
CellStyle styleFor(int foreground, int background, const ColourSetup& setup);

// The colour pairs to define with init_pair (never pair 0).
struct PairColours {
    short pair;
    short foreground;
    short background;
    bool operator==(const PairColours&) const = default;
};
std::vector<PairColours> pairsFor(const ColourSetup& setup);

}  // namespace halvex::terminal
