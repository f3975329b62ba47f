// Code page 437 on a terminal outside a UTF-8 locale: frames, shadows and
// blocks in the line-drawing set, everything else as plain ASCII.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/terminal/terminal_glyphs.h"

namespace halvex::terminal {
namespace {

TEST(TerminalGlyphs, FramePiecesKeepTheirShape) {
    struct Case {
        std::uint8_t byte;
        const char* name;
        char letter;
    };
    // clang-format off
    const Case cases[] = {
        {0xDA, "single top-left", 'l'},     {0xC9, "double top-left", 'l'},
        {0xBF, "single top-right", 'k'},    {0xBB, "double top-right", 'k'},
        {0xC0, "single bottom-left", 'm'},  {0xC8, "double bottom-left", 'm'},
        {0xD9, "single bottom-right", 'j'}, {0xBC, "double bottom-right", 'j'},
        {0xC4, "single horizontal", 'q'},   {0xCD, "double horizontal", 'q'},
        {0xB3, "single vertical", 'x'},     {0xBA, "double vertical", 'x'},
        {0xC3, "tee to the right", 't'},    {0xB4, "tee to the left", 'u'},
        {0xC2, "tee downwards", 'w'},       {0xC1, "tee upwards", 'v'},
        {0xC5, "crossing", 'n'},            {0xB0, "light shade (shadow)", 'a'},
        {0xDB, "full block", '0'},          {0xDD, "left half block", '0'},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(fallbackGlyph(c.byte), (FallbackGlyph{true, c.letter})) << c.name;
}

// Whatever is a frame, shade or block in Unicode must come out as line
// drawing, and everything else as a printable ASCII character.
TEST(TerminalGlyphs, EveryByteHasAShowableStandIn) {
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<std::uint8_t>(b);
        char32_t glyph = cp437ToUnicode(byte);
        FallbackGlyph fallback = fallbackGlyph(byte);
        SCOPED_TRACE(testing::Message() << "byte " << b);
        if (glyph >= 0x2500 && glyph <= 0x259F) {
            EXPECT_TRUE(fallback.lineDrawing);
        }
        if (!fallback.lineDrawing) {
            EXPECT_GE(fallback.character, ' ');
            EXPECT_LT(fallback.character, 127);
        }
        if (b >= 32 && b < 127) {
            EXPECT_EQ(fallback, (FallbackGlyph{false, static_cast<char>(b)}));
        }
    }
}

TEST(TerminalGlyphs, LettersLoseTheirAccents) {
    struct Case {
        std::uint8_t byte;
        char plain;
    };
    const Case cases[] = {{0x82, 'e'}, {0x80, 'C'}, {0x9A, 'U'}, {0xA4, 'n'}, {0xA5, 'N'}, {0x03, '?'}, {0x00, ' '}};
    for (const auto& c : cases)
        EXPECT_EQ(fallbackGlyph(c.byte), (FallbackGlyph{false, c.plain})) << "byte " << int(c.byte);
}

}  // namespace
}  // namespace halvex::terminal
