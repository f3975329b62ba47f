// Turns what the terminal library reports into the key texts the program
// compares: Enter, Escape, Backspace, Tab, code page 437 characters, and the
// PC's extended keys as a NUL followed by the key's scan code.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace halvex::terminal {

// One report from the terminal library: a character (with the terminal's
// character set decoded) or one of the library's function-key codes.
struct TerminalInput {
    bool isKeyCode = false;
    std::uint32_t value = 0;
    bool operator==(const TerminalInput&) const = default;
};

inline TerminalInput characterInput(std::uint32_t c) { return {false, c}; }
inline TerminalInput keyCodeInput(std::uint32_t code) { return {true, code}; }

// The key text for one function-key code, or "" for a code the program has
// no use for.
std::string keyTextForKeyCode(std::uint32_t code);

// The key text for one character, or "" when it has no code page 437 form.
// Outside a UTF-8 locale the characters are the terminal's raw bytes.
std::string keyTextForCharacter(std::uint32_t c, bool utf8Locale);

// Translates inputs read together, in order. Escape followed at once by
// another key is that key with Alt held: Alt+1 to Alt+9 and Alt+0 give F1
// to F10 (desktop terminals often keep F1 and F10 for their own menus),
// every other Alt key is no key. Outside a UTF-8 locale a terminal may send
// Alt+digit as the digit with its top bit set. The editing keys are known
// in both their normal and application escape sequences; any other escape
// sequence the terminal library did not know is dropped whole.
std::vector<std::string> translateInputs(const std::vector<TerminalInput>& inputs, bool utf8Locale);

// Translates and removes the inputs held so far that make whole keys. What
// stays is an Escape whose sequence or Alt key may still be arriving: it is
// held until more input comes, or given to translateInputs as it is once
// the terminal's Escape delay has passed.
std::vector<std::string> takeCompleteKeys(std::vector<TerminalInput>& held, bool utf8Locale);

}  // namespace halvex::terminal
