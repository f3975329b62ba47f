// How a code page 437 byte shows on a terminal outside a UTF-8 locale: the
// frames, shades and blocks as the terminal's line-drawing set, the rest as
// plain ASCII.
#pragma once

#include <cstdint>

namespace halvex::terminal {

struct FallbackGlyph {
    // When set, character is a letter of the VT100 line-drawing set (curses'
    // ACS_ names: 'q' a horizontal line, 'l' the top-left corner, ...).
    bool lineDrawing = false;
    char character = '?';
    bool operator==(const FallbackGlyph&) const = default;
};

FallbackGlyph fallbackGlyph(std::uint8_t byte);

}  // namespace halvex::terminal
