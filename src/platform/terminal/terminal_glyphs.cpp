// The table of line-drawing and ASCII stand-ins for code page 437.
#include "platform/terminal/terminal_glyphs.h"

#include <string_view>

namespace halvex::terminal {

namespace {

struct LineDrawing {
    std::string_view bytes;  // code page 437 bytes shown as the letter
    char letter;
};

// Double and mixed frames show as single ones: the line-drawing set has
// only the one weight.
// clang-format off
const LineDrawing lineDrawings[] = {
    {"\xB3\xBA", 'x'},              // vertical lines
    {"\xC4\xCD", 'q'},              // horizontal lines
    {"\xDA\xC9\xD5\xD6", 'l'},      // top-left corners
    {"\xBF\xBB\xB8\xB7", 'k'},      // top-right corners
    {"\xC0\xC8\xD4\xD3", 'm'},      // bottom-left corners
    {"\xD9\xBC\xBE\xBD", 'j'},      // bottom-right corners
    {"\xC3\xC6\xC7\xCC", 't'},      // tees pointing right
    {"\xB4\xB5\xB6\xB9", 'u'},      // tees pointing left
    {"\xC2\xD1\xD2\xCB", 'w'},      // tees pointing down
    {"\xC1\xCF\xD0\xCA", 'v'},      // tees pointing up
    {"\xC5\xD8\xD7\xCE", 'n'},      // crossings
    {"\xB0\xB1\xB2", 'a'},          // shades (the window shadow)
    {"\xDB\xDC\xDD\xDE\xDF\xFE", '0'},  // blocks
    {"\xF8", 'f'},                  // degree
    {"\xF1", 'g'},                  // plus-minus
    {"\xF3", 'y'},                  // less than or equal
    {"\xF2", 'z'},                  // greater than or equal
    {"\xE3", '{'},                  // pi
    {"\x9C", '}'},                  // pound sign
    {"\xF9\xFA\x07", '~'},          // bullets
    {"\x04", '`'},                  // diamond
    {"\x10\x1A", '+'},              // arrows pointing right
    {"\x11\x1B", ','},              // arrows pointing left
    {"\x18\x1E", '-'},              // arrows pointing up
    {"\x19\x1F", '.'},              // arrows pointing down
};
// clang-format on

// Bytes 128 to 165, the accented letters, as their plain letters.
constexpr std::string_view plainLetters = "CueaaaaceeeiiiAAE??ooouuyOUc?YPfaiounN";

}  // namespace

FallbackGlyph fallbackGlyph(std::uint8_t byte) {
    for (const auto& entry : lineDrawings) {
        if (entry.bytes.find(static_cast<char>(byte)) != std::string_view::npos) return {true, entry.letter};
    }
    if (byte == 0 || byte == 0xFF) return {false, ' '};
    if (byte >= 32 && byte < 127) return {false, static_cast<char>(byte)};
    if (byte >= 128 && byte < 128 + plainLetters.size()) return {false, plainLetters[byte - 128]};
    return {false, '?'};
}

}  // namespace halvex::terminal
