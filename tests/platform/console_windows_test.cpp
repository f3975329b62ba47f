// The Windows console's keys and cells: each key event the console reports
// to the key text the program compares, or to nothing; each cell of the
// program's screen to the console's character and colours; and the notice
// of a window too small for the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "platform/windows/console_keys.h"
#include "platform/windows/console_screen.h"

namespace halvex {
namespace {

// One row of a key table: an event and the key text it has to give. The name is used only in the
// failure message, so it has to tell the row apart from the others in its table.
struct KeyCase {
    const char* name;
    ConsoleKeyEvent event;
    // Empty means that the event gives no key at all. A std::string can hold a NUL as its first
    // byte, which the extended keys need.
    std::string expected;
};

// The braces fill the event in order: key down, virtual key, character, control-key state. A
// character of 0 stands for a key that types nothing, and leaving out the last argument means no
// modifier or lock key is on.
ConsoleKeyEvent press(unsigned short virtualKey, wchar_t character, unsigned long controlKeys = 0) {
    return {true, virtualKey, character, controlKeys};
}

ConsoleKeyEvent release(unsigned short virtualKey, wchar_t character, unsigned long controlKeys = 0) {
    return {false, virtualKey, character, controlKeys};
}

// The braces build the string from two separate chars. A literal such as "\0H" would be cut at its
// NUL and come out empty. For example, extended('H') is the two bytes 00 48, and extended(59) is
// 00 3B.
std::string extended(char scanCode) { return std::string{'\0', scanCode}; }

// A key text with its bytes in hex, so that a NUL or a control byte shows.
std::string describe(const std::string& key) {
    std::string out = "[";
    // The bytes are taken as unsigned char because a signed 0x82 would widen to a negative int and
    // print as FFFFFF82. So extended(59) becomes "[ 00 3B ]" and an empty key "[ ]".
    for (unsigned char b : key) {
        // Room for exactly a space, two hex digits and the closing NUL.
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", b);
        out += hex;
    }
    return out + " ]";
}

// Both sides go through describe, so a failure shows the bytes of each. EXPECT_EQ lets the loop go
// on after a mismatch, so one run reports every wrong row.
void expectKeys(const std::vector<KeyCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(describe(keyTextFor(c.event)), describe(c.expected)) << c.name;
}

constexpr unsigned long leftAlt = LEFT_ALT_PRESSED;
// Windows reports AltGr as these two bits at once, so an event with this mask looks like Ctrl and
// Alt held together.
constexpr unsigned long altGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;

TEST(WindowsConsoleKeys, ExtendedKeysBecomeNulAndScanCode) {
    // F1 to F10 run on from 59, so F5 is 59 + 4 = 63 and F10 is 68. F11 and F12 do not continue
    // that run and have values of their own. With Shift or Ctrl held, the same virtual keys are
    // expected to give nothing, so the virtual key alone does not settle the result.
    expectKeys({
        {"F1", press(VK_F1, 0), extended(59)},
        {"F5", press(VK_F5, 0), extended(63)},
        {"F10", press(VK_F10, 0), extended(68)},
        {"F11", press(VK_F11, 0), extended('\x85')},
        {"F12", press(VK_F12, 0), extended('\x86')},
        {"Up", press(VK_UP, 0, ENHANCED_KEY), extended('H')},
        {"Down", press(VK_DOWN, 0, ENHANCED_KEY), extended('P')},
        {"Left", press(VK_LEFT, 0, ENHANCED_KEY), extended('K')},
        {"Right", press(VK_RIGHT, 0, ENHANCED_KEY), extended('M')},
        {"PgUp", press(VK_PRIOR, 0, ENHANCED_KEY), extended('I')},
        {"PgDn", press(VK_NEXT, 0, ENHANCED_KEY), extended('Q')},
        {"Home", press(VK_HOME, 0, ENHANCED_KEY), extended('G')},
        {"End", press(VK_END, 0, ENHANCED_KEY), extended('O')},
        {"Insert", press(VK_INSERT, 0, ENHANCED_KEY), extended('R')},
        {"Delete", press(VK_DELETE, 0, ENHANCED_KEY), extended('S')},
        {"Shift+F1, which a terminal has no key for", press(VK_F1, 0, SHIFT_PRESSED), ""},
        {"Ctrl+Up", press(VK_UP, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY), ""},
        {"Shift+End", press(VK_END, 0, SHIFT_PRESSED | ENHANCED_KEY), ""},
    });
}

// With NumLock off the keypad reports the editing keys' virtual keys (but
// not as enhanced keys); with it on, the digits.
TEST(WindowsConsoleKeys, NumericKeypad) {
    // The editing keys here lack ENHANCED_KEY yet expect the same texts as the keys that carry it,
    // so that flag must not decide the result. NUMLOCK_ON must not count as a modifier either, or
    // the digits would be lost.
    expectKeys({
        {"keypad 7, NumLock off", press(VK_HOME, 0), extended('G')},
        {"keypad 2, NumLock off", press(VK_DOWN, 0), extended('P')},
        {"keypad 9, NumLock off", press(VK_PRIOR, 0), extended('I')},
        {"keypad 0, NumLock off", press(VK_INSERT, 0), extended('R')},
        {"keypad point, NumLock off", press(VK_DELETE, 0), extended('S')},
        {"keypad 5, NumLock off", press(VK_CLEAR, 0), ""},
        {"keypad 8, NumLock on", press(VK_NUMPAD8, L'8', NUMLOCK_ON), "8"},
        {"keypad point, NumLock on", press(VK_DECIMAL, L'.', NUMLOCK_ON), "."},
        {"keypad Enter", press(VK_RETURN, L'\r', ENHANCED_KEY), "\r"},
        {"keypad Enter as Wine reports it, Ctrl and line feed", press(VK_RETURN, L'\n', LEFT_CTRL_PRESSED), "\r"},
    });
}

TEST(WindowsConsoleKeys, EnterEscapeBackspaceAndTab) {
    // The virtual key decides here, not the character: Enter arrives with a carriage return or a
    // line feed, Escape with 27 or 0, Backspace with 8 or 127, and each keeps one text. Tab is the
    // exception where Shift changes the result, to the extended key 0F.
    expectKeys({
        {"Enter", press(VK_RETURN, L'\r'), "\r"},
        {"Ctrl+Enter", press(VK_RETURN, L'\n', RIGHT_CTRL_PRESSED), "\r"},
        {"Escape", press(VK_ESCAPE, 27), "\x1b"},
        {"Escape without its character, as Wine reports it", press(VK_ESCAPE, 0), "\x1b"},
        {"Backspace", press(VK_BACK, 8), "\x08"},
        {"Ctrl+Backspace", press(VK_BACK, 127, LEFT_CTRL_PRESSED), "\x08"},
        {"Tab", press(VK_TAB, L'\t'), "\t"},
        {"Shift+Tab", press(VK_TAB, L'\t', SHIFT_PRESSED), extended('\x0f')},
    });
}

TEST(WindowsConsoleKeys, AltDigitsGiveF1ToF10AndOtherAltKeysNone) {
    // The digit comes from the virtual key, so the French row still gives 58 + 3 = 61 although its
    // character is a quote. Alt+0 counts as ten: 58 + 10 = 68. The keypad's digits have other
    // virtual keys and must stay out of this rule, or typing an Alt code would also press function
    // keys.
    expectKeys({
        {"Alt+1", press('1', L'1', leftAlt), extended(59)},
        {"Alt+5", press('5', L'5', leftAlt), extended(63)},
        {"Alt+9", press('9', L'9', leftAlt), extended(67)},
        {"Alt+0", press('0', L'0', leftAlt), extended(68)},
        {"right Alt+2 on a layout without AltGr", press('2', L'2', RIGHT_ALT_PRESSED), extended(60)},
        {"Alt and the key of 3 on a French keyboard, which types a quote", press('3', L'"', leftAlt), extended(61)},
        {"a digit alone", press('1', L'1'), "1"},
        {"Alt+keypad 1, the start of an Alt code", press(VK_NUMPAD1, 0, leftAlt | NUMLOCK_ON), ""},
        {"Alt+letter", press('A', L'a', leftAlt), ""},
        {"Alt+Enter, which must not read as Enter", press(VK_RETURN, L'\r', leftAlt), ""},
        {"Alt+Escape", press(VK_ESCAPE, 27, leftAlt), ""},
        {"Alt+F4", press(VK_F4, 0, leftAlt), ""},
        {"Alt+Up", press(VK_UP, 0, leftAlt | ENHANCED_KEY), ""},
        {"Alt pressed alone", press(VK_MENU, 0, leftAlt), ""},
    });
}

// AltGr is Ctrl and right Alt together: the character it types is the key.
TEST(WindowsConsoleKeys, AltGrTypesItsCharacter) {
    // A character that is not 0 wins over the Alt+digit rule: AltGr+7 gives "{" and not F7. Only
    // when the character is 0 does a digit fall back to its function key, as in the row that
    // expects 59. A character with no byte in the code page gives nothing, not a substitute.
    expectKeys({
        {"AltGr+Q on a German keyboard", press('Q', L'@', altGr), "@"},
        {"AltGr+7 on a German keyboard", press('7', L'{', altGr), "{"},
        {"AltGr+2 on a German keyboard, superscript two", press('2', L'\u00b2', altGr), "\xfd"},
        {"AltGr+E, the euro sign code page 437 lacks", press('E', L'\u20ac', altGr), ""},
        {"Ctrl+Alt+1 typing nothing is Alt+1", press('1', 0, LEFT_ALT_PRESSED | LEFT_CTRL_PRESSED), extended(59)},
        {"AltGr with a key that types nothing", press('A', 0, altGr), ""},
    });
}

TEST(WindowsConsoleKeys, CharactersBecomeCodePage437) {
    expectKeys({
        {"letter", press('A', L'a'), "a"},
        {"capital letter", press('A', L'A', SHIFT_PRESSED | CAPSLOCK_ON), "A"},
        {"space", press(VK_SPACE, L' '), " "},
        {"e acute", press(VK_OEM_7, L'\u00e9'), "\x82"},
        {"pound sign without a virtual key, as Wine reports it", press(0, L'\u00a3'), "\x9c"},
        {"N tilde", press(VK_OEM_3, L'\u00d1', SHIFT_PRESSED), "\xa5"},
        {"heart shows as byte 3 but must not type Ctrl+C", press(0, L'\u2665'), ""},
        {"house shows as byte 127 but must not type Backspace", press(0, L'\u2302'), ""},
        {"half of a character beyond the first plane", press(0, static_cast<wchar_t>(0xD83D)), ""},
        {"C1 control", press(0, static_cast<wchar_t>(0x9b)), ""},
    });
}

TEST(WindowsConsoleKeys, ControlCharactersPassAsTheirByte) {
    // Here the character itself is the control code, so it passes, while the heart, whose graphic
    // form shares byte 3, does not. A character of 0 gives nothing, since NUL is the first byte of
    // the extended keys.
    expectKeys({
        {"Ctrl+C", press('C', 3, LEFT_CTRL_PRESSED), "\x03"},
        {"Ctrl+Z", press('Z', 26, RIGHT_CTRL_PRESSED), "\x1a"},
        {"Ctrl+[ is Escape, as on a terminal", press(VK_OEM_4, 27, LEFT_CTRL_PRESSED), "\x1b"},
        {"Ctrl+Space (NUL) would read as half an extended key", press(VK_SPACE, 0, LEFT_CTRL_PRESSED), ""},
        {"Ctrl alone", press(VK_CONTROL, 0, LEFT_CTRL_PRESSED), ""},
        {"Shift alone", press(VK_SHIFT, 0, SHIFT_PRESSED), ""},
    });
}

// A key gives its text when it goes down; the release of Alt brings the
// character of an Alt code typed on the keypad.
TEST(WindowsConsoleKeys, ReleasesAreNoKeysButAnAltCodesCharacter) {
    // Enter and the letter already gave their text when pressed, so a text on release would type
    // them twice. Alt's release counts only when it carries a character, which is then converted
    // like any other: U+00E9 to byte 82.
    expectKeys({
        {"F1 released", release(VK_F1, 0), ""},
        {"letter released", release('A', L'a'), ""},
        {"Enter released", release(VK_RETURN, L'\r'), ""},
        {"Alt released after Alt+0233", release(VK_MENU, L'\u00e9'), "\x82"},
        {"Alt released after nothing", release(VK_MENU, 0), ""},
    });
}

// The program compares what readKey gives with its key table.
TEST(WindowsConsoleKeys, AgreeWithTheProgramsKeyTable) {
    // Has to run before the loop below, which compares against the entries of keyCodes.
    fillKeyCodes();
    // clang-format off
    const struct {
        const char* name;
        ConsoleKeyEvent event;
        // The expectation is the program's own entry, not bytes written out here, so changing
        // either the key table or the translation without the other fails the row.
        const std::string& text;
    } cases[] = {
        {"F1", press(VK_F1, 0), keyCodes.f1},            {"Alt+2", press('2', L'2', leftAlt), keyCodes.f2},
        {"F3", press(VK_F3, 0), keyCodes.f3},            {"F4", press(VK_F4, 0), keyCodes.f4},
        {"F5", press(VK_F5, 0), keyCodes.f5},            {"F6", press(VK_F6, 0), keyCodes.f6},
        {"F7", press(VK_F7, 0), keyCodes.f7},            {"F8", press(VK_F8, 0), keyCodes.f8},
        {"F9", press(VK_F9, 0), keyCodes.f9},            {"Alt+0", press('0', L'0', leftAlt), keyCodes.f10},
        {"Up", press(VK_UP, 0), keyCodes.up},            {"Down", press(VK_DOWN, 0), keyCodes.down},
        {"Left", press(VK_LEFT, 0), keyCodes.left},      {"Right", press(VK_RIGHT, 0), keyCodes.right},
        {"PgUp", press(VK_PRIOR, 0), keyCodes.pageUp},   {"PgDn", press(VK_NEXT, 0), keyCodes.pageDown},
        {"Home", press(VK_HOME, 0), keyCodes.home},      {"End", press(VK_END, 0), keyCodes.end},
        {"Delete", press(VK_DELETE, 0), keyCodes.deleteKey},
        {"Enter", press(VK_RETURN, L'\r'), keyCodes.enter},
        {"Escape", press(VK_ESCAPE, 27), keyCodes.escape},
        {"Backspace", press(VK_BACK, 8), keyCodes.backspace},
        {"Space", press(VK_SPACE, L' '), keyCodes.space},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(describe(keyTextFor(c.event)), describe(c.text)) << c.name;
}

// The palette's order is the console's: the expectations are written in
// the console's own colour bits.
TEST(WindowsConsoleScreen, CellsShowTheirCharacterInTheConsolesColours) {
    // The three colour bits make 7 and the intensity bit adds 8, which gives the palette's 7 and
    // 15. The background bits are the same ones four places higher, so bright white on cyan is 0F
    // | 30 = 3F.
    constexpr WORD grey = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    constexpr WORD brightWhite = grey | FOREGROUND_INTENSITY;
    constexpr WORD onBlue = BACKGROUND_BLUE;
    constexpr WORD onCyan = BACKGROUND_GREEN | BACKGROUND_BLUE;
    // Expected for background 13, which is 8 + 5: the bright bit is dropped and 5 remains. In the
    // same way 15 becomes 7, the grey below.
    constexpr WORD onMagenta = BACKGROUND_RED | BACKGROUND_BLUE;
    constexpr WORD onGrey = BACKGROUND_RED | BACKGROUND_GREEN | BACKGROUND_BLUE;
    const struct {
        const char* name;
        // Filled in the order character byte, foreground, background.
        Cell cell;
        wchar_t character;
        WORD attributes;
    } cases[] = {
        {"a frame's corner, bright white on cyan", {0xDA, 15, 3}, L'\u250c', brightWhite | onCyan},
        {"a double frame, on blue", {0xBA, 15, 1}, L'\u2551', brightWhite | onBlue},
        {"a shadow's shade, black on blue", {0xB0, 0, 1}, L'\u2591', onBlue},
        {"a letter, grey on black", {'A', 7, 0}, L'A', grey},
        {"red is the console's red, not blue", {'r', 4, 0}, L'r', FOREGROUND_RED},
        {"brown", {'b', 6, 0}, L'b', FOREGROUND_RED | FOREGROUND_GREEN},
        {"a bright background shows as its dark form", {'x', 15, 13}, L'x', brightWhite | onMagenta},
        {"bright blue on bright grey", {'y', 9, 15}, L'y', FOREGROUND_BLUE | FOREGROUND_INTENSITY | onGrey},
        {"a control byte's graphic form", {3, 7, 0}, L'\u2665', grey},
        {"the pound sign", {0x9C, 7, 0}, L'\u00a3', grey},
    };
    for (const auto& c : cases) {
        const CHAR_INFO shown = consoleCell(c.cell);
        // Converted to numbers so that both sides have one type and a failure prints the character
        // codes.
        EXPECT_EQ(static_cast<unsigned>(shown.Char.UnicodeChar), static_cast<unsigned>(c.character)) << c.name;
        EXPECT_EQ(shown.Attributes, c.attributes) << c.name;
    }
}

TEST(WindowsConsoleScreen, NoticeWrapsToTheWindow) {
    const char* notice = "Please make this window larger.";
    const struct {
        const char* name;
        int columns;
        int rows;
        // At 16 columns the first line fits exactly, 6 + 1 + 4 + 1 + 4, and the space at the break
        // belongs to neither line. At 5 columns the end of a cut word is dropped, not carried
        // over: "Please" leaves "Pleas" and the next line starts with "make". With 2 rows of 12,
        // "larger." is left out.
        std::vector<std::string> expected;
    } cases[] = {
        {"wide enough for all", 40, 5, {"Please make this window larger."}},
        {"wrapped at a space", 16, 5, {"Please make this", "window larger."}},
        {"a word wider than the window is cut", 5, 9, {"Pleas", "make", "this", "windo", "large"}},
        {"no more lines than rows", 12, 2, {"Please make", "this window"}},
        {"no window", 0, 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(noticeLines(notice, c.columns, c.rows), c.expected) << c.name;
}

}  // namespace
}  // namespace halvex
