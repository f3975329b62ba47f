// The key table: terminal-library key codes and characters to key texts.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/terminal_keys.h"

#include <curses.h>

#include <map>

#include "platform/cp437.h"

namespace halvex::terminal {

namespace {

constexpr std::uint32_t escape = 27;

std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// The extended keys' PC scan codes. The keypad's own codes (A1 to C3) and
// the VT220 Find/Select keys that some terminals send for Home and End
// mean the same keys.
const std::map<std::uint32_t, std::string>& keyCodeTable() {
    static const std::map<std::uint32_t, std::string> table = {
        {KEY_UP, extended(72)},      {KEY_DOWN, extended(80)},
        {KEY_LEFT, extended(75)},    {KEY_RIGHT, extended(77)},
        {KEY_PPAGE, extended(73)},   {KEY_NPAGE, extended(81)},
        {KEY_HOME, extended(71)},    {KEY_END, extended(79)},
        {KEY_IC, extended(82)},      {KEY_DC, extended(83)},
        {KEY_A1, extended(71)},      {KEY_A3, extended(73)},
        {KEY_C1, extended(79)},      {KEY_C3, extended(81)},
        {KEY_FIND, extended(71)},    {KEY_SELECT, extended(79)},
        {KEY_BTAB, extended(15)},
        {KEY_F(1), extended(59)},    {KEY_F(2), extended(60)},
        {KEY_F(3), extended(61)},    {KEY_F(4), extended(62)},
        {KEY_F(5), extended(63)},    {KEY_F(6), extended(64)},
        {KEY_F(7), extended(65)},    {KEY_F(8), extended(66)},
        {KEY_F(9), extended(67)},    {KEY_F(10), extended(68)},
        {KEY_F(11), extended(133)},  {KEY_F(12), extended(134)},
        {KEY_ENTER, "\r"},           {KEY_BACKSPACE, "\x08"},
    };
    return table;
}

// Control characters with a meaning of their own; the rest reach the
// program as their single byte, and it ignores them.
const std::map<std::uint32_t, std::string>& controlTable() {
    static const std::map<std::uint32_t, std::string> table = {
        {'\r', "\r"}, {'\n', "\r"}, {'\t', "\t"}, {8, "\x08"}, {127, "\x08"}, {escape, "\x1b"},
    };
    return table;
}

// Unicode to code page 437 for the bytes above 127 (the accented letters,
// the pound sign and the like that a name or a club may contain).
const std::map<char32_t, std::uint8_t>& cp437FromUnicode() {
    static const std::map<char32_t, std::uint8_t> table = [] {
        std::map<char32_t, std::uint8_t> t;
        for (int b = 128; b < 256; ++b) t.emplace(cp437ToUnicode(static_cast<std::uint8_t>(b)), b);
        return t;
    }();
    return table;
}

// F1 to F10 for Alt+1 to Alt+9 and Alt+0, or -1.
int functionKeyForDigit(std::uint32_t c) {
    if (c < '0' || c > '9') return -1;
    return c == '0' ? 10 : static_cast<int>(c - '0');
}

std::string functionKeyText(int n) { return keyTextForKeyCode(static_cast<std::uint32_t>(KEY_F(n))); }

bool isCharacter(const std::vector<TerminalInput>& inputs, std::size_t i, std::uint32_t c) {
    return i < inputs.size() && !inputs[i].isKeyCode && inputs[i].value == c;
}

bool characterIn(const std::vector<TerminalInput>& inputs, std::size_t i, std::uint32_t low, std::uint32_t high) {
    return i < inputs.size() && !inputs[i].isKeyCode && inputs[i].value >= low && inputs[i].value <= high;
}

// A key the terminal library did not recognise arrives as the raw escape
// sequence (ESC [ ... final, or ESC O final); it must not reach the program
// as Escape and letters. Returns the index of the sequence's last input.
std::size_t endOfUnknownSequence(const std::vector<TerminalInput>& inputs, std::size_t escapeAt) {
    std::size_t i = escapeAt + 1;
    if (isCharacter(inputs, i, 'O')) return characterIn(inputs, i + 1, 0x40, 0x7E) ? i + 1 : i;
    while (characterIn(inputs, i + 1, 0x20, 0x3F)) ++i;
    return characterIn(inputs, i + 1, 0x40, 0x7E) ? i + 1 : i;
}

}  // namespace

std::string keyTextForKeyCode(std::uint32_t code) {
    auto found = keyCodeTable().find(code);
    return found == keyCodeTable().end() ? "" : found->second;
}

std::string keyTextForCharacter(std::uint32_t c, bool utf8Locale) {
    if (auto found = controlTable().find(c); found != controlTable().end()) return found->second;
    if (c == 0) return "";  // Ctrl+Space: a lone NUL would look like half an extended key
    if (c < 127) return std::string(1, static_cast<char>(c));
    if (!utf8Locale) {
        // A raw byte: a digit with the top bit set is Alt+digit (the
        // terminal's 8-bit meta form); the rest above 159 read as Latin-1.
        if (c >= 0x80 && functionKeyForDigit(c - 0x80) > 0) return functionKeyText(functionKeyForDigit(c - 0x80));
        if (c < 160 || c > 255) return "";
    }
    auto found = cp437FromUnicode().find(static_cast<char32_t>(c));
    if (found == cp437FromUnicode().end()) return "";
    return std::string(1, static_cast<char>(found->second));
}

std::vector<std::string> translateInputs(const std::vector<TerminalInput>& inputs, bool utf8Locale) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const TerminalInput& input = inputs[i];
        std::string text;
        if (input.isKeyCode) {
            text = keyTextForKeyCode(input.value);
        } else if (input.value == escape && characterIn(inputs, i + 1, '0', '9')) {
            text = functionKeyText(functionKeyForDigit(inputs[++i].value));
        } else if (input.value == escape && (isCharacter(inputs, i + 1, '[') || isCharacter(inputs, i + 1, 'O'))) {
            i = endOfUnknownSequence(inputs, i);
        } else {
            text = keyTextForCharacter(input.value, utf8Locale);
        }
        if (!text.empty()) keys.push_back(text);
    }
    return keys;
}

}  // namespace halvex::terminal
