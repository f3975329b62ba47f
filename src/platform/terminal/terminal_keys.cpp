// The key table: terminal-library key codes and characters to key texts.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/terminal_keys.h"

#include <curses.h>

#include <map>

#include "platform/cp437.h"
#include "platform/scan_codes.h"

namespace halvex::terminal {

namespace {

constexpr std::uint32_t escape = 27;

std::string extended(int scanCode) { return extendedKeyText(scanCode); }

// The extended keys as the terminal library reports them. The keypad's own
// codes (A1 to C3) and the VT220 Find/Select keys that some terminals send
// for Home and End mean the same keys.
const std::map<std::uint32_t, std::string>& keyCodeTable() {
    // clang-format off
    static const std::map<std::uint32_t, std::string> table = {
        {KEY_UP, extended(scanCode::up)},          {KEY_DOWN, extended(scanCode::down)},
        {KEY_LEFT, extended(scanCode::left)},      {KEY_RIGHT, extended(scanCode::right)},
        {KEY_PPAGE, extended(scanCode::pageUp)},   {KEY_NPAGE, extended(scanCode::pageDown)},
        {KEY_HOME, extended(scanCode::home)},      {KEY_END, extended(scanCode::end)},
        {KEY_IC, extended(scanCode::insert)},      {KEY_DC, extended(scanCode::deleteKey)},
        {KEY_A1, extended(scanCode::home)},        {KEY_A3, extended(scanCode::pageUp)},
        {KEY_C1, extended(scanCode::end)},         {KEY_C3, extended(scanCode::pageDown)},
        {KEY_FIND, extended(scanCode::home)},      {KEY_SELECT, extended(scanCode::end)},
        {KEY_BTAB, extended(scanCode::shiftTab)},
        {KEY_F(1), extended(scanCode::f1)},        {KEY_F(2), extended(scanCode::f2)},
        {KEY_F(3), extended(scanCode::f3)},        {KEY_F(4), extended(scanCode::f4)},
        {KEY_F(5), extended(scanCode::f5)},        {KEY_F(6), extended(scanCode::f6)},
        {KEY_F(7), extended(scanCode::f7)},        {KEY_F(8), extended(scanCode::f8)},
        {KEY_F(9), extended(scanCode::f9)},        {KEY_F(10), extended(scanCode::f10)},
        {KEY_F(11), extended(scanCode::f11)},      {KEY_F(12), extended(scanCode::f12)},
        {KEY_ENTER, "\r"},                         {KEY_BACKSPACE, "\x08"},
    };
    // clang-format on
    return table;
}

// The editing keys as raw escape sequences (after the Escape). The terminal
// library knows only the form its terminal description names; terminals
// and multiplexers send the normal form (ESC [ B) or the application form
// (ESC O B) as they see fit, so both count.
const std::map<std::string, int>& sequenceTable() {
    // clang-format off
    static const std::map<std::string, int> table = {
        {"[A", scanCode::up},       {"OA", scanCode::up},      {"[B", scanCode::down},
        {"OB", scanCode::down},     {"[C", scanCode::right},   {"OC", scanCode::right},
        {"[D", scanCode::left},     {"OD", scanCode::left},    {"[H", scanCode::home},
        {"OH", scanCode::home},     {"[F", scanCode::end},     {"OF", scanCode::end},
        {"[1~", scanCode::home},    {"[7~", scanCode::home},   {"[4~", scanCode::end},
        {"[8~", scanCode::end},     {"[2~", scanCode::insert}, {"[3~", scanCode::deleteKey},
        {"[5~", scanCode::pageUp},  {"[6~", scanCode::pageDown},
    };
    // clang-format on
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

// One key read from the inputs at a given place: how many inputs it takes,
// its text ("" for none), and whether the inputs may end in its middle.
struct ParsedKey {
    std::size_t length = 1;
    std::string text;
    bool complete = true;
};

// An escape sequence: ESC [ parameters final, or ESC O final. A sequence
// the table does not know must not reach the program as Escape and
// letters: it is no key at all.
ParsedKey parseSequence(const std::vector<TerminalInput>& inputs, std::size_t escapeAt) {
    std::size_t i = escapeAt + 2;
    if (isCharacter(inputs, escapeAt + 1, '[')) {
        while (characterIn(inputs, i, 0x20, 0x3F)) ++i;
    }
    ParsedKey key;
    if (i >= inputs.size()) {
        key.length = inputs.size() - escapeAt;
        key.complete = false;
        return key;
    }
    if (characterIn(inputs, i, 0x40, 0x7E)) ++i;
    key.length = i - escapeAt;
    std::string sequence;
    for (std::size_t k = escapeAt + 1; k < i; ++k) sequence += static_cast<char>(inputs[k].value);
    if (auto found = sequenceTable().find(sequence); found != sequenceTable().end()) {
        key.text = extended(found->second);
    }
    return key;
}

ParsedKey parseKey(const std::vector<TerminalInput>& inputs, std::size_t i, bool utf8Locale) {
    const TerminalInput& input = inputs[i];
    ParsedKey key;
    if (input.isKeyCode) {
        key.text = keyTextForKeyCode(input.value);
    } else if (input.value != escape) {
        key.text = keyTextForCharacter(input.value, utf8Locale);
    } else if (i + 1 == inputs.size()) {
        // Alone so far: Escape itself, or the start of a sequence or of an
        // Alt key whose rest has not arrived yet.
        key.text = "\x1b";
        key.complete = false;
    } else if (isCharacter(inputs, i + 1, escape)) {
        key.text = "\x1b";
    } else if (characterIn(inputs, i + 1, '0', '9')) {
        key.length = 2;
        key.text = functionKeyText(functionKeyForDigit(inputs[i + 1].value));
    } else if (isCharacter(inputs, i + 1, '[') || isCharacter(inputs, i + 1, 'O')) {
        key = parseSequence(inputs, i);
    } else {
        // Alt and another key: the program has no Alt keys but the digits
        // (Alt+Enter, say, must not read as Escape and then Enter).
        key.length = 2;
    }
    return key;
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
    for (std::size_t i = 0; i < inputs.size();) {
        ParsedKey key = parseKey(inputs, i, utf8Locale);
        if (!key.text.empty()) keys.push_back(key.text);
        i += key.length;
    }
    return keys;
}

std::vector<std::string> takeCompleteKeys(std::vector<TerminalInput>& held, bool utf8Locale) {
    std::size_t complete = 0;
    while (complete < held.size()) {
        ParsedKey key = parseKey(held, complete, utf8Locale);
        if (!key.complete) break;
        complete += key.length;
    }
    std::vector<TerminalInput> ready(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(complete));
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(complete));
    return translateInputs(ready, utf8Locale);
}

}  // namespace halvex::terminal
