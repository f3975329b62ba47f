// The PC text palette on a curses terminal: which colour numbers, colour
// pairs and attributes show each foreground and background.
#pragma once

#include <vector>

namespace halvex::terminal {

// Sixteen: every foreground has its own colour. Eight: the bright
// foregrounds are the dark ones in bold. None: a monochrome terminal,
// where bold and reverse video stand in for the colours.
enum class ColourMode { Sixteen, Eight, None };

ColourMode chooseColourMode(bool hasColours, int colours, int colourPairs);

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
CellStyle styleFor(int foreground, int background, ColourMode mode);

// The colour pairs to define. Pair 0 is grey on black, which curses cannot
// redefine with init_pair; it is set with assume_default_colors instead and
// is not in the list.
struct PairColours {
    short pair;
    short foreground;
    short background;
    bool operator==(const PairColours&) const = default;
};
std::vector<PairColours> pairsFor(ColourMode mode);

}  // namespace halvex::terminal
