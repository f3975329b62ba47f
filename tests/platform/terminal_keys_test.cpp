// The terminal's keys as the program sees them: each report of the terminal
// library to the key text the program compares, or to nothing.
#include <gtest/gtest.h>

// Has to come before curses.h, which checks it when deciding whether to declare the wide-character
// interface.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>
#include <vector>

#include "core/race_data.h"
#include "platform/terminal/terminal_keys.h"

namespace halvex::terminal {
namespace {

using halvex::fillKeyCodes;
using halvex::keyCodes;

// One burst of input and the key texts it must give, in order. An empty expected list means the
// input is swallowed without producing a key.
struct KeyCase {
    const char* name;
    std::vector<TerminalInput> inputs;
    std::vector<std::string> expected;
};

// Key codes and characters share one number range, so the kind must travel with the number: KEY_UP
// is 259, which as a character would be U+0103.
TerminalInput key(int code) { return keyCodeInput(static_cast<std::uint32_t>(code)); }
TerminalInput ch(char32_t c) { return characterInput(static_cast<std::uint32_t>(c)); }
// The braces build the string from two characters, so the leading NUL is kept and the length is 2.
// extended(72) equals "\0H", because H is 72.
std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Key texts with their bytes in hex, so that a NUL or a control byte shows.
std::string describe(const std::vector<std::string>& keys) {
    std::string out = "[";
    for (const auto& k : keys) {
        out += " ";
        // Going through unsigned char keeps bytes from 0x80 up at two digits; a negative char
        // would be widened to an int and print as FFFFFF82, cut off by the small buffer. The texts
        // "\0H" and "a" come out as "[ 0048 61 ]", and an empty list as "[ ]".
        for (unsigned char b : k) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", b);
            out += hex;
        }
    }
    return out + " ]";
}

// translateInputs treats the burst as complete, so an Escape at its end counts as the key and an
// unfinished sequence is dropped. Waiting for the rest is the work of takeCompleteKeys, tested
// further down.
void expectKeys(const std::vector<KeyCase>& cases, bool utf8Locale) {
    for (const auto& c : cases) {
        auto got = translateInputs(c.inputs, utf8Locale);
        EXPECT_EQ(describe(got), describe(c.expected)) << c.name;
    }
}

// F1 to F10 run from 59 to 68 without a gap, but F11 and F12 jump to 133 and 134, so one formula
// cannot cover all twelve.
TEST(TerminalKeys, ExtendedKeysBecomeNulAndScanCode) {
    // The explicit length 2 in the string constructors is needed, since without it the text would
    // end at its leading NUL and be empty.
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

// The program compares what readKey gives with its key table: each key the
// terminal reports must arrive as the text the program expects of it.
TEST(TerminalKeys, AgreeWithTheProgramsKeyTable) {
    // Fills the shared key table before any row is compared with it.
    fillKeyCodes();
    // clang-format off
    const struct {
        const char* name;
        int code;
        // A reference into the shared table, not a copy, so the loop compares with what the table
        // holds at that moment.
        const std::string& text;
    } cases[] = {
        {"F1", KEY_F(1), keyCodes.f1},      {"F2", KEY_F(2), keyCodes.f2},
        {"F3", KEY_F(3), keyCodes.f3},      {"F4", KEY_F(4), keyCodes.f4},
        {"F5", KEY_F(5), keyCodes.f5},      {"F6", KEY_F(6), keyCodes.f6},
        {"F7", KEY_F(7), keyCodes.f7},      {"F8", KEY_F(8), keyCodes.f8},
        {"F9", KEY_F(9), keyCodes.f9},      {"F10", KEY_F(10), keyCodes.f10},
        {"Up", KEY_UP, keyCodes.up},
        {"Down", KEY_DOWN, keyCodes.down},  {"Left", KEY_LEFT, keyCodes.left},
        {"Right", KEY_RIGHT, keyCodes.right}, {"PgUp", KEY_PPAGE, keyCodes.pageUp},
        {"PgDn", KEY_NPAGE, keyCodes.pageDown}, {"Home", KEY_HOME, keyCodes.home},
        {"End", KEY_END, keyCodes.end},     {"Delete", KEY_DC, keyCodes.deleteKey},
        {"Enter", KEY_ENTER, keyCodes.enter}, {"Backspace", KEY_BACKSPACE, keyCodes.backspace},
    };
    // clang-format on
    for (const auto& c : cases) {
        // This goes straight to the lookup for a single key code, without the burst handling that
        // the Escape checks below pass through.
        EXPECT_EQ(describe({keyTextForKeyCode(static_cast<std::uint32_t>(c.code))}), describe({c.text})) << c.name;
    }
    EXPECT_EQ(describe(translateInputs({ch(27)}, true)), describe({keyCodes.escape}));
    // C is 67, the scan code of F9: 59 for F1 plus 8.
    EXPECT_EQ(describe(translateInputs({ch(27), ch('9')}, true)), describe({std::string("\0C", 2)})) << "Alt+9 is F9";
}

// Several reports fold into one text: carriage return, line feed and keypad Enter all become "\r",
// and DEL, Ctrl+H and the Backspace code all become byte 8. Two Escapes in a row are two keys, as
// the first is not taken for an Alt prefix of the second.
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

// Digits 1 to 9 give scan code 58 plus the digit, and 0 counts as ten, giving 68. In ESC ESC 1 the
// first Escape is a key of its own and the second joins the digit.
TEST(TerminalKeys, AltDigitsGiveF1ToF10) {
    expectKeys(
        {
            {"Alt+1", {ch(27), ch('1')}, {extended(59)}},
            {"Alt+5", {ch(27), ch('5')}, {extended(63)}},
            {"Alt+9", {ch(27), ch('9')}, {extended(67)}},
            {"Alt+0", {ch(27), ch('0')}, {extended(68)}},
            {"Escape then Alt+1", {ch(27), ch(27), ch('1')}, {"\x1b", extended(59)}},
            {"a digit alone", {ch('1')}, {"1"}},
        },
        true);
}

// Alt+Enter must not read as Escape (the Quit menu) and Enter (confirm).
TEST(TerminalKeys, OtherAltKeysAreNoKey) {
    // The Escape and the one input after it are swallowed together, whether that input is a
    // character or a key code. ESC x y therefore still gives "y".
    expectKeys(
        {
            {"Alt+Enter", {ch(27), ch('\r')}, {}},
            {"Alt+Enter as line feed", {ch(27), ch('\n')}, {}},
            {"Alt+letter", {ch(27), ch('a')}, {}},
            {"Alt+capital letter", {ch(27), ch('X')}, {}},
            {"Alt+Backspace", {ch(27), ch(127)}, {}},
            {"Alt+e acute", {ch(27), ch(U'é')}, {}},
            {"Alt+Up that the library knew", {ch(27), key(KEY_UP)}, {}},
            {"Alt+keypad Enter", {ch(27), key(KEY_ENTER)}, {}},
            {"the key after one still counts", {ch(27), ch('x'), ch('y')}, {"y"}},
            {"Escape twice stays two Escapes", {ch(27), ch(27)}, {"\x1b", "\x1b"}},
        },
        true);
}

// Both the normal and the application form, whichever the terminal sends.
TEST(TerminalKeys, EditingKeysInEitherEscapeSequence) {
    // Puts the Escape in front, so the table below can list only what follows it and use the same
    // text as the case's name.
    auto raw = [](const std::string& afterEscape) {
        std::vector<TerminalInput> inputs{ch(27)};
        for (char c : afterEscape) inputs.push_back(ch(static_cast<unsigned char>(c)));
        return inputs;
    };
    // Home and End have several spellings, with a letter or with a number and a tilde, and all of
    // them must lead to the same scan code.
    const struct {
        const char* sequence;
        int scanCode;
    } sequences[] = {
        {"[A", 72},  {"OA", 72},  {"[B", 80},  {"OB", 80},  {"[C", 77},  {"OC", 77},  {"[D", 75},
        {"OD", 75},  {"[H", 71},  {"OH", 71},  {"[1~", 71}, {"[7~", 71}, {"[F", 79},  {"OF", 79},
        {"[4~", 79}, {"[8~", 79}, {"[5~", 73}, {"[6~", 81}, {"[2~", 82}, {"[3~", 83},
    };
    std::vector<KeyCase> cases;
    for (const auto& s : sequences) cases.push_back({s.sequence, raw(s.sequence), {extended(s.scanCode)}});
    // The final A alone must not decide: with the parameters 1;5 in front, the sequence is not
    // plain Up and gives no key.
    cases.push_back({"Ctrl+Up stays unknown", raw("[1;5A"), {}});
    cases.push_back(
        {"two at once", {ch(27), ch('['), ch('B'), ch(27), ch('O'), ch('B')}, {extended(80), extended(80)}});
    expectKeys(cases, true);
}

// A burst of input may be cut anywhere (a full batch, or a sequence still on
// its way): the cut part waits for its rest, and the keys come out the same.
TEST(TerminalKeys, KeysCutAnywhereComeOutWhole) {
    auto inputsOf = [](const std::string& bytes) {
        std::vector<TerminalInput> inputs;
        for (unsigned char c : bytes) inputs.push_back(ch(c));
        return inputs;
    };
    // The bursts mix known keys, dropped sequences, Alt pairs and plain letters. The fourth
    // literal is split because a hex escape takes in all hex digits that follow, so "\x1b1" would
    // be read as one oversized character instead of Escape and 1.
    const char* bursts[] = {
        "\x1b[D\x1b[999~b",
        "a\x1b[1;5Cb",
        "\x1bOB\x1b[B",
        ("\x1b"
         "1x\x1b\rz"),
        "\x1b[3~\x1bOu\x1b[5~",
    };
    for (const char* burst : bursts) {
        const std::vector<TerminalInput> whole = inputsOf(burst);
        // The uncut burst supplies the expected keys, so the loops below prove only that cutting
        // changes nothing; the check after them ties the first burst to fixed keys.
        const std::string expected = describe(translateInputs(whole, true));
        // The cut runs from 0 to the full size inclusive, so an empty first part and an empty
        // second part are tried too.
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            std::vector<TerminalInput> held(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            // Takes the finished keys out of held and leaves the unfinished tail there. With the
            // first burst cut at 5, Left comes out and ESC [ stays.
            std::vector<std::string> got = takeCompleteKeys(held, true);
            // The rest is appended after the held tail rather than replacing it; ESC [ then
            // becomes ESC [ 999~ and is dropped whole, leaving "b".
            held.insert(held.end(), whole.begin() + static_cast<std::ptrdiff_t>(cut), whole.end());
            for (auto& k : takeCompleteKeys(held, true)) got.push_back(k);
            // Holds because all the bursts end in a finished key; a burst ending in a bare Escape
            // would leave it waiting here.
            EXPECT_TRUE(held.empty()) << "cut at " << cut;
            EXPECT_EQ(describe(got), expected) << describe({burst}) << " cut at " << cut;
        }
        // One input at a time.
        std::vector<TerminalInput> held;
        std::vector<std::string> got;
        for (const auto& input : whole) {
            // The held list lives across the rounds, so ESC and [ give nothing and the D that
            // follows releases Left.
            held.push_back(input);
            for (auto& k : takeCompleteKeys(held, true)) got.push_back(k);
        }
        EXPECT_EQ(describe(got), expected) << describe({burst}) << " one at a time";
    }
    EXPECT_EQ(describe(translateInputs(inputsOf("\x1b[D\x1b[999~b"), true)), describe({extended(75), "b"}));
}

// A lone Escape may be the key itself or the start of a sequence, so takeCompleteKeys keeps it
// back, and it is left to the caller to decide when nothing more is coming.
TEST(TerminalKeys, WhatIsHeldBackIsAnUnfinishedEscape) {
    const struct {
        const char* name;
        std::vector<TerminalInput> inputs;
        // How many inputs must remain waiting. For "a" and Escape this is 1, because the letter is
        // finished and is taken out.
        std::size_t held;
    } cases[] = {
        {"a lone Escape", {ch('a'), ch(27)}, 1},
        {"ESC [", {ch(27), ch('[')}, 2},
        {"ESC [ 9 9", {ch(27), ch('['), ch('9'), ch('9')}, 4},
        {"ESC O", {ch(27), ch('O')}, 2},
        {"a finished sequence", {ch(27), ch('['), ch('A')}, 0},
        {"Alt+digit", {ch(27), ch('1')}, 0},
        {"letters", {ch('a'), ch('b')}, 0},
    };
    for (const auto& c : cases) {
        // A copy, because takeCompleteKeys shrinks the list it is given and the table is const.
        std::vector<TerminalInput> held = c.inputs;
        takeCompleteKeys(held, true);
        EXPECT_EQ(held.size(), c.held) << c.name;
    }
}

// Control bytes go through as one-byte texts. NUL is the exception, since it opens the two-byte
// texts of the extended keys.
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

// A character is accepted by its code page 437 byte, except where that byte lies among the control
// codes: heart and house have glyphs at 3 and 127, yet typing them must give nothing. Plus-minus
// is U+00B1, the same number that means Alt+1 on an eight-bit terminal, so the locale flag decides
// between the two.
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
            {"several at once keep their order",
             {ch('a'), ch('b'), key(KEY_UP), ch('c')},
             {"a", "b", std::string("\0H", 2), "c"}},
        },
        true);
}

// An unknown sequence is consumed through its final character, so ESC [ 25~ disappears and the x
// after it survives. Stopping earlier would type its digits as keys. A sequence cut short is
// dropped as well, since translateInputs expects no more input.
TEST(TerminalKeys, UnknownEscapeSequencesAreDropped) {
    expectKeys(
        {
            {"Ctrl+Right on a terminal without it in its entry",
             {ch(27), ch('['), ch('1'), ch(';'), ch('5'), ch('C')},
             {}},
            {"keypad 5 in application mode", {ch(27), ch('O'), ch('u')}, {}},
            {"the key after one still counts", {ch(27), ch('['), ch('2'), ch('5'), ch('~'), ch('x')}, {"x"}},
            {"a sequence cut short", {ch(27), ch('['), ch('1')}, {}},
            {"Alt+[ alone", {ch(27), ch('[')}, {}},
        },
        true);
}

// Outside UTF-8, Alt may arrive as the digit with its top bit set: 0xb1 minus 0x80 is 0x31, the
// digit 1, hence F1. Other high values are read as Latin-1 and then turned into code page 437, so
// 0xe9 becomes 0x82.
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
