// Turns the console's key events into the key texts the program compares,
// as the Linux terminal backend gives them: Enter, Escape, Backspace, Tab,
// code page 437 characters, and the PC's extended keys as a NUL followed by
// the key's scan code.
#pragma once

#include <string>

namespace halvex {

// One key event as ReadConsoleInputW reports it (KEY_EVENT_RECORD).
struct ConsoleKeyEvent {
    bool keyDown = true;
    unsigned short virtualKey = 0;
    // uChar.UnicodeChar: 0 for a key that types no character.
    wchar_t character = 0;
    // dwControlKeyState: Alt, Ctrl, Shift and the lock keys.
    unsigned long controlKeys = 0;
};

// The key text for one press (the event's repeat count aside), or "" for
// an event that is no key of the program's. The extended keys are told by
// their virtual key, so that the numeric keypad with NumLock off gives the
// same keys as the keys beside it. Alt+1 to Alt+9 and Alt+0 give F1 to F10
// (a desktop terminal may keep F1 and F10 for its own menus); every other
// Alt key is no key, but AltGr (Ctrl and Alt together) typing a character
// gives the character. Shift or Ctrl with an extended key is no key, as on
// a terminal, but Shift+Tab.
std::string keyTextFor(const ConsoleKeyEvent& event);

}  // namespace halvex
