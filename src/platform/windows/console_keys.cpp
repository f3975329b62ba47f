// The console's key table: virtual keys and characters to key texts.
#include "platform/windows/console_keys.h"

#include <windows.h>

#include <map>

#include "platform/cp437.h"
#include "platform/scan_codes.h"

namespace halvex {

namespace {

constexpr unsigned long altKeys = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr unsigned long ctrlKeys = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

// The extended keys by virtual key. The numeric keypad with NumLock off
// reports the virtual keys of the editing keys themselves.
const std::map<unsigned short, int>& extendedKeyTable() {
    // clang-format off
    static const std::map<unsigned short, int> table = {
        {VK_F1, scanCode::f1},        {VK_F2, scanCode::f2},          {VK_F3, scanCode::f3},
        {VK_F4, scanCode::f4},        {VK_F5, scanCode::f5},          {VK_F6, scanCode::f6},
        {VK_F7, scanCode::f7},        {VK_F8, scanCode::f8},          {VK_F9, scanCode::f9},
        {VK_F10, scanCode::f10},      {VK_F11, scanCode::f11},        {VK_F12, scanCode::f12},
        {VK_UP, scanCode::up},        {VK_DOWN, scanCode::down},      {VK_LEFT, scanCode::left},
        {VK_RIGHT, scanCode::right},  {VK_PRIOR, scanCode::pageUp},   {VK_NEXT, scanCode::pageDown},
        {VK_HOME, scanCode::home},    {VK_END, scanCode::end},        {VK_INSERT, scanCode::insert},
        {VK_DELETE, scanCode::deleteKey},
    };
    // clang-format on
    return table;
}

// Control characters with a meaning of their own, as a terminal sends them
// (Ctrl+Enter is a line feed, Ctrl+Backspace a DEL); the rest reach the
// program as their single byte, and it ignores them.
const std::map<wchar_t, std::string>& controlTable() {
    static const std::map<wchar_t, std::string> table = {
        {L'\r', "\r"}, {L'\n', "\r"}, {L'\t', "\t"}, {8, "\x08"}, {127, "\x08"}, {27, "\x1b"},
    };
    return table;
}

std::string characterText(wchar_t c) {
    if (auto found = controlTable().find(c); found != controlTable().end()) return found->second;
    // Ctrl+Space: a lone NUL would look like half an extended key.
    if (c == 0) return "";
    if (c < 127) return std::string(1, static_cast<char>(c));
    // Half of a character beyond the first plane: code page 437 has none.
    if (c >= 0xD800 && c <= 0xDFFF) return "";
    std::string byte;
    // Only the bytes above 127: the graphic forms of the control bytes (a
    // heart for byte 3) must not type Ctrl+C.
    if (!utf8ToCp437(utf8(static_cast<char32_t>(c)), byte) || static_cast<unsigned char>(byte[0]) < 128) return "";
    return byte;
}

}  // namespace

std::string keyTextFor(const ConsoleKeyEvent& event) {
    if (!event.keyDown) {
        // An Alt code (Alt held while digits are typed on the numeric
        // keypad) brings its character with the release of Alt.
        return event.virtualKey == VK_MENU ? characterText(event.character) : "";
    }
    const bool alt = (event.controlKeys & altKeys) != 0;
    const bool ctrl = (event.controlKeys & ctrlKeys) != 0;
    const bool shift = (event.controlKeys & SHIFT_PRESSED) != 0;
    if (alt && ctrl && event.character >= L' ' && event.character != 127) return characterText(event.character);
    if (alt) {
        if (event.virtualKey >= '1' && event.virtualKey <= '9')
            return extendedKeyText(scanCode::f1 + event.virtualKey - '1');
        if (event.virtualKey == '0') return extendedKeyText(scanCode::f10);
        return "";
    }
    if (auto found = extendedKeyTable().find(event.virtualKey); found != extendedKeyTable().end()) {
        return shift || ctrl ? "" : extendedKeyText(found->second);
    }
    switch (event.virtualKey) {
        case VK_RETURN: return "\r";
        case VK_ESCAPE: return "\x1b";
        case VK_BACK: return "\x08";
        case VK_TAB: return shift ? extendedKeyText(scanCode::shiftTab) : "\t";
        default: return characterText(event.character);
    }
}

}  // namespace halvex
