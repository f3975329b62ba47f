// The single-line entry fields every form is built from: text, number and
// one-digit fields, where a field stands, the range check applied after an
// edit, and a small text helper. A field never moves on by itself; it hands
// back the code of the key that ended it and the form acts on that key from
// its table of keys.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/key_table.h"

namespace halvex {

// Codes with which a field reports the key that ended it. F1 to F8 give 1 to
// 8 and F10 gives 10; 0 means no key counts and the form stays on the field.
// F9 ends no field, so it has no code.
constexpr std::int16_t endNone = 0;
constexpr std::int16_t endUp = -1;
constexpr std::int16_t endDown = -2;
constexpr std::int16_t endEnter = -3;
constexpr std::int16_t endEscape = -4;
constexpr std::int16_t endF1 = 1;
constexpr std::int16_t endF2 = 2;
constexpr std::int16_t endF3 = 3;
constexpr std::int16_t endF4 = 4;
constexpr std::int16_t endF5 = 5;
constexpr std::int16_t endF6 = 6;
constexpr std::int16_t endF7 = 7;
constexpr std::int16_t endF8 = 8;
constexpr std::int16_t endF10 = 10;

// Where a field of a form stands: its row, its first column and its width
// (the columns it may fill).
struct FieldPlace {
    int row;
    int column;
    int width;
};

// The ending-key variable of the competitor editor, the handicap editor and
// the file dialogs; a failed checkRange sets it to 0.
extern std::int16_t keyResult;

// The code of a key that ends a field (Up, Down, Enter, Escape, F1 to F8,
// F10), or endNone for any other key.
std::int16_t endingCode(std::string_view key);

// The row of the key that ends a field with this code, or nullptr (always
// for endNone: no key counts).
const ScreenKey* keyEndingWith(std::span<const ScreenKey> keys, std::int16_t endKey);
// Runs the action of the key that ended a field with this code.
AfterKey actOnEnding(std::span<const ScreenKey> keys, std::int16_t endKey);

// The keys that edit the text in a text or number field.
extern const std::span<const ScreenKey> entryFieldKeys;

// True for a code page 437 byte that shows a letter: the accented Latin
// letters (é is 130, ü 129, ñ 164), ß and the Greek letters; not the
// signs, the lines and the shades.
bool isCodePageLetter(unsigned char c);

// True for a key text that may be typed into a field: one character from
// the blank (32) to "}" (125), or a code page 437 letter. Keys arrive from
// the terminal as code page 437 bytes, and the race file keeps them so.
bool isTypedCharacter(std::string_view key);

// Edits text in place (cut to width, blanks trimmed) and returns it.
std::string editText(std::string& text, int column, int row, int width, bool highlight, bool upperCase,
                     std::int16_t& endKey);
// Digits only; an empty field is 0. F8 does not end it.
std::int16_t editNumber(std::int16_t value, int column, int row, int width, bool highlight, std::int16_t& endKey);
// One digit; Delete or Backspace makes it 0.
std::int16_t editDigit(std::int16_t value, int column, int row, bool highlight, std::int16_t& endKey);

// Checks the number the text starts with against low..high. In range it
// wipes row 25; out of range it sounds, raises the error through the trap
// and sets keyResult to 0.
void checkRange(std::string_view text, int low, int high, int failure);

// Refuses a typed value: the refusal's tone, then the failure with its
// number through the platform's failure hand-off (the error trap, which
// tells the user).
void raiseError(int failure);

// The value of the number a text starts with: leading blanks, a sign,
// digits and a decimal part; 0 when it starts with no number.
double leadingNumber(std::string_view text);

// Replaces the character at position (1-based; 0 counts as 1).
std::string replaceChar(int position, std::string_view text, std::string_view replacement);

}  // namespace halvex
