// The terminal's keys as the program sees them: each report of the terminal
// library to the key text the program compares, or to nothing.
#include <gtest/gtest.h>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>
#include <vector>

#include "platform/terminal/terminal_keys.h"

namespace halvex::terminal {
namespace {

struct KeyCase {
    const char* name;
    std::vector<TerminalInput> inputs;
    std::vector<std::string> expected;
};

TerminalInput key(int code) { return keyCodeInput(static_cast<std::uint32_t>(code)); }
TerminalInput ch(char32_t c) { return characterInput(static_cast<std::uint32_t>(c)); }
std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Key texts with their bytes in hex, so that a NUL or a control byte shows.
std::string describe(const std::vector<std::string>& keys) {
    std::string out = "[";
    for (const auto& k : keys) {
        out += " ";
        for (unsigned char b : k) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", b);
            out += hex;
        }
    }
    return out + " ]";
}

void expectKeys(const std::vector<KeyCase>& cases, bool utf8Locale) {
    for (const auto& c : cases) {
        auto got = translateInputs(c.inputs, utf8Locale);
        EXPECT_EQ(describe(got), describe(c.expected)) << c.name;
    }
}

TEST(TerminalKeys, ExtendedKeysBecomeNulAndScanCode) {
    expectKeys(
        {
            {"F1", {key(KEY_F(1))}, {extended(59)}},
            {"F2", {key(KEY_F(2))}, {extended(60)}},
            {"F3", {key(KEY_F(3))}, {extended(61)}},
            {"F4", {key(KEY_F(4))}, {extended(62)}},
            {"F5", {key(KEY_F(5))}, {extended(63)}},
            {"F6", {key(KEY_F(6))}, {extended(64)}},
            {"F7", {key(KEY_F(7))}, {extended(65)}},
            {"F8", {key(KEY_F(8))}, {extended(66)}},
            {"F9", {key(KEY_F(9))}, {extended(67)}},
            {"F10", {key(KEY_F(10))}, {extended(68)}},
            {"F11", {key(KEY_F(11))}, {extended(133)}},
            {"F12", {key(KEY_F(12))}, {extended(134)}},
            {"Up", {key(KEY_UP)}, {std::string("\0H", 2)}},
            {"Down", {key(KEY_DOWN)}, {std::string("\0P", 2)}},
            {"Left", {key(KEY_LEFT)}, {std::string("\0K", 2)}},
            {"Right", {key(KEY_RIGHT)}, {std::string("\0M", 2)}},
            {"PgUp", {key(KEY_PPAGE)}, {std::string("\0I", 2)}},
            {"PgDn", {key(KEY_NPAGE)}, {std::string("\0Q", 2)}},
            {"Home", {key(KEY_HOME)}, {std::string("\0G", 2)}},
            {"End", {key(KEY_END)}, {std::string("\0O", 2)}},
            {"Insert", {key(KEY_IC)}, {std::string("\0R", 2)}},
            {"Delete", {key(KEY_DC)}, {std::string("\0S", 2)}},
            {"keypad Home", {key(KEY_A1)}, {std::string("\0G", 2)}},
            {"keypad PgDn", {key(KEY_C3)}, {std::string("\0Q", 2)}},
            {"Shift+F1, which the program has no use for", {key(KEY_F(13))}, {}},
            {"a mouse report", {key(KEY_MOUSE)}, {}},
        },
        true);
}

TEST(TerminalKeys, EnterBackspaceTabAndEscape) {
    expectKeys(
        {
            {"carriage return", {ch('\r')}, {"\r"}},
            {"line feed", {ch('\n')}, {"\r"}},
            {"keypad Enter", {key(KEY_ENTER)}, {"\r"}},
            {"Backspace key code", {key(KEY_BACKSPACE)}, {"\x08"}},
            {"Backspace as DEL", {ch(127)}, {"\x08"}},
            {"Backspace as Ctrl+H", {ch(8)}, {"\x08"}},
            {"Tab", {ch('\t')}, {"\t"}},
            {"Escape alone", {ch(27)}, {"\x1b"}},
            {"Escape twice", {ch(27), ch(27)}, {"\x1b", "\x1b"}},
        },
        true);
}

TEST(TerminalKeys, AltDigitsGiveF1ToF10) {
    expectKeys(
        {
            {"Alt+1", {ch(27), ch('1')}, {extended(59)}},
            {"Alt+5", {ch(27), ch('5')}, {extended(63)}},
            {"Alt+9", {ch(27), ch('9')}, {extended(67)}},
            {"Alt+0", {ch(27), ch('0')}, {extended(68)}},
            {"Escape then a letter stays two keys", {ch(27), ch('a')}, {"\x1b", "a"}},
            {"Escape then Alt+1", {ch(27), ch(27), ch('1')}, {"\x1b", extended(59)}},
            {"a digit alone", {ch('1')}, {"1"}},
        },
        true);
}

TEST(TerminalKeys, ControlCharactersPassAsTheirByte) {
    expectKeys(
        {
            {"Ctrl+C", {ch(3)}, {"\x03"}},
            {"Ctrl+Z", {ch(26)}, {"\x1a"}},
            {"Ctrl+\\", {ch(28)}, {"\x1c"}},
            {"Ctrl+S", {ch(19)}, {"\x13"}},
            {"Ctrl+Space (NUL) would read as half an extended key", {ch(0)}, {}},
        },
        true);
}

TEST(TerminalKeys, CharactersBecomeCodePage437) {
    expectKeys(
        {
            {"letter", {ch('A')}, {"A"}},
            {"space", {ch(' ')}, {" "}},
            {"tilde", {ch('~')}, {"~"}},
            {"e acute", {ch(U'é')}, {"\x82"}},
            {"u umlaut", {ch(U'ü')}, {"\x81"}},
            {"N tilde", {ch(U'Ñ')}, {"\xa5"}},
            {"pound sign", {ch(U'£')}, {"\x9c"}},
            {"plus-minus is a character, not Alt+1", {ch(U'±')}, {"\xf1"}},
            {"euro sign has no code page 437 form", {ch(U'€')}, {}},
            {"heart shows as byte 3 but must not type Ctrl+C", {ch(U'♥')}, {}},
            {"house shows as byte 127 but must not type Backspace", {ch(U'⌂')}, {}},
            {"C1 control", {ch(0x9b)}, {}},
            {"several at once keep their order", {ch('a'), ch('b'), key(KEY_UP), ch('c')},
             {"a", "b", std::string("\0H", 2), "c"}},
        },
        true);
}

TEST(TerminalKeys, UnknownEscapeSequencesAreDropped) {
    expectKeys(
        {
            {"Ctrl+Right on a terminal without it in its entry",
             {ch(27), ch('['), ch('1'), ch(';'), ch('5'), ch('C')}, {}},
            {"keypad 5 in application mode", {ch(27), ch('O'), ch('u')}, {}},
            {"the key after one still counts", {ch(27), ch('['), ch('2'), ch('5'), ch('~'), ch('x')}, {"x"}},
            {"a sequence cut short", {ch(27), ch('['), ch('1')}, {}},
        },
        true);
}

TEST(TerminalKeys, EightBitTerminalOutsideUtf8) {
    expectKeys(
        {
            {"meta 1", {ch(0xb1)}, {extended(59)}},
            {"meta 0", {ch(0xb0)}, {extended(68)}},
            {"meta 9", {ch(0xb9)}, {extended(67)}},
            {"Latin-1 e acute", {ch(0xe9)}, {"\x82"}},
            {"Latin-1 pound sign", {ch(0xa3)}, {"\x9c"}},
            {"C1 control", {ch(0x9b)}, {}},
            {"ASCII as itself", {ch('z')}, {"z"}},
            {"Alt+digit as Escape and digit too", {ch(27), ch('2')}, {extended(60)}},
        },
        false);
}

}  // namespace
}  // namespace halvex::terminal
