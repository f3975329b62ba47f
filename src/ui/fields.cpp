// The entry fields. The text and number fields share one line editor and
// its table of keys; all fields share the table of keys that end them.
#include "ui/fields.h"

#include <algorithm>

#include "core/race_data.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "ui/screen.h"

namespace halvex {

// Reads the keyboard into entry fields drawn in place on the screen. Each editor repeats the same
// round: draw the value, wait for a key, then either stop and pass that key's code out through
// endKey or apply the key to the value. Escape stops an edit like the other ending keys and undoes
// nothing, so the caller must look at endKey to tell the two apart. Range checks run separately on
// the text and report a refusal by setting keyResult to endNone; an accepted value leaves
// keyResult as it was.
std::int16_t keyResult = 0;

namespace {

// Names a member of keyCodes rather than holding the key's string, so endingCode compares with
// whatever keyCodes holds at that moment.
struct EndingKey {
    std::string KeyCodes::*key;
    std::int16_t code;
};

// clang-format off
const EndingKey endingKeys[] = {
    {&KeyCodes::up, endUp},         {&KeyCodes::down, endDown}, {&KeyCodes::enter, endEnter},
    {&KeyCodes::escape, endEscape}, {&KeyCodes::f1, endF1},     {&KeyCodes::f2, endF2},
    {&KeyCodes::f3, endF3},         {&KeyCodes::f4, endF4},     {&KeyCodes::f5, endF5},
    {&KeyCodes::f6, endF6},         {&KeyCodes::f7, endF7},     {&KeyCodes::f8, endF8},
    {&KeyCodes::f10, endF10},
};
// clang-format on

enum class Accepts { AnyCharacter, UpperCase, Digits };

// The line being edited: its text and where the cursor stands in it.
struct EditedLine {
    std::string text;
    // Runs from 0 to the text's length; at the length it stands after the last character, where
    // typing appends.
    int cursor = 0;
};
// Kept at file scope because the key handlers take no arguments. editLine refills it on entry, so
// only one line can be edited at a time.
EditedLine line;

int lineLength() { return static_cast<int>(line.text.size()); }

AfterKey cursorLeft() {
    if (line.cursor > 0) --line.cursor;
    return AfterKey::stay;
}

AfterKey cursorRight() {
    if (line.cursor < lineLength()) ++line.cursor;
    return AfterKey::stay;
}

AfterKey eraseBeforeCursor() {
    if (line.cursor > 0) {
        // Stepping back first makes the cursor the index of the character to remove: "ABC" with
        // the cursor at 2 becomes "AC" with it at 1.
        --line.cursor;
        line.text.erase(static_cast<std::size_t>(line.cursor), 1);
    }
    return AfterKey::stay;
}

AfterKey eraseAtCursor() {
    if (line.cursor < lineLength()) line.text.erase(static_cast<std::size_t>(line.cursor), 1);
    return AfterKey::stay;
}

constexpr const char* moveCursorAlong = "move the cursor along the text";

const ScreenKey lineKeys[] = {
    {"Left", &KeyCodes::left, {}, moveCursorAlong, cursorLeft},
    {"Right", &KeyCodes::right, {}, moveCursorAlong, cursorRight},
    {"Backspace", &KeyCodes::backspace, {}, "remove the character before the cursor", eraseBeforeCursor},
    {"Delete", &KeyCodes::deleteKey, {}, "remove the character at the cursor", eraseAtCursor},
};

// The text must be no longer than width, since the padding is an unsigned subtraction; editLine
// keeps to this. The padding also wipes characters left over from a longer text.
void drawLine(const std::string& text, int column, int row, int width, int cursor, bool highlight) {
    moveCursor(row, column);
    if (highlight) fieldColours(true);
    putText(text + std::string(static_cast<std::size_t>(width) - text.size(), ' '));
    moveCursor(row, column + cursor, true);
    fieldColours(false);
}

// The line editor behind editText and editNumber.
std::string editLine(std::string text, int column, int row, int width, bool highlight, Accepts accepts,
                     std::int16_t& endKey) {
    // A negative width would turn into a huge size in the casts below.
    width = std::max(width, 0);
    if (text.size() > static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width));
    line.text = trimBlanks(text);
    line.cursor = lineLength();
    for (;;) {
        drawLine(line.text, column, row, width, line.cursor, highlight);
        std::string key = waitKey();
        std::int16_t code = endingCode(key);
        // F8 does not end a number field; it goes on as an ordinary key.
        if (code == endF8 && accepts == Accepts::Digits) code = endNone;
        if (code != endNone) {
            endKey = code;
            break;
        }
        if (isTypedCharacter(key)) {
            char typed = key[0];
            // A minus sign or a point is refused too, though a negative starting value still shows
            // its sign and keeps it.
            if (accepts == Accepts::Digits && (typed < '0' || typed > '9')) {
                beep();
                continue;
            }
            // A full line drops the character without a beep.
            if (lineLength() >= width) continue;
            if (accepts == Accepts::UpperCase && typed >= 'a' && typed <= 'z') {
                typed = static_cast<char>(typed - 'a' + 'A');
            }
            line.text.insert(static_cast<std::size_t>(line.cursor), 1, typed);
            ++line.cursor;
        } else {
            // The result can be ignored because every handler in the table returns stay.
            actOnKey(entryFieldKeys, key);
        }
    }
    drawLine(line.text, column, row, width, line.cursor, false);
    return line.text;
}

// A number in the one-column format "#": too wide a number comes out whole
// behind a "%".
std::string oneColumnNumber(std::int16_t value) {
    if (value >= 0 && value <= 9) return std::to_string(value);
    return "%" + std::to_string(value);
}

}  // namespace

constinit const std::span<const ScreenKey> entryFieldKeys = lineKeys;

const ScreenKey* keyEndingWith(std::span<const ScreenKey> keys, std::int16_t endKey) {
    // Keys such as Left have no ending code, so without this test endNone would match the first of
    // them.
    if (endKey == endNone) return nullptr;
    for (const ScreenKey& k : keys) {
        if (endingCode(keyCodes.*k.key) == endKey) return &k;
    }
    return nullptr;
}

AfterKey actOnEnding(std::span<const ScreenKey> keys, std::int16_t endKey) {
    return actOnKey(keyEndingWith(keys, endKey));
}

std::int16_t endingCode(std::string_view key) {
    for (const auto& ending : endingKeys) {
        if (key == keyCodes.*ending.key) return ending.code;
    }
    return endNone;
}

bool isCodePageLetter(unsigned char c) {
    if (c < 128) return false;
    const char32_t shown = cp437ToUnicode(c);
    // The multiplication and division signs lie inside the Latin range but are no letters; code
    // 0xF6, for one, is the division sign.
    const bool latin = shown >= U'\u00C0' && shown <= U'\u024F' && shown != U'\u00D7' && shown != U'\u00F7';
    const bool greek = shown >= U'\u0370' && shown <= U'\u03FF';
    return latin || greek;
}

bool isTypedCharacter(std::string_view key) {
    if (key.size() != 1) return false;
    // Where char is signed, codes from 128 up would be negative and fail the comparisons.
    auto c = static_cast<unsigned char>(key[0]);
    return (c >= 32 && c <= 125) || isCodePageLetter(c);
}

std::string editText(std::string& text, int column, int row, int width, bool highlight, bool upperCase,
                     std::int16_t& endKey) {
    text =
        editLine(text, column, row, width, highlight, upperCase ? Accepts::UpperCase : Accepts::AnyCharacter, endKey);
    return text;
}

std::int16_t editNumber(std::int16_t value, int column, int row, int width, bool highlight, std::int16_t& endKey) {
    // Zero starts as an empty field, and an empty field reads back as zero.
    std::string text = value == 0 ? std::string() : std::to_string(value);
    text = editLine(text, column, row, width, highlight, Accepts::Digits, endKey);
    // Clamping comes before the cast, so 99999 gives 32767 instead of a value that does not fit.
    return static_cast<std::int16_t>(std::clamp(leadingNumber(text), -32768.0, 32767.0));
}

std::int16_t editDigit(std::int16_t value, int column, int row, bool highlight, std::int16_t& endKey) {
    if (highlight) fieldColours(true);
    for (;;) {
        moveCursor(row, column);
        // Zero shows as a blank during the edit, but as "0" once the field is left.
        putText(value > 0 ? oneColumnNumber(value) : std::string(" "));
        moveCursor(row, column, true);
        std::string key = waitKey();
        std::int16_t code = endingCode(key);
        if (code != endNone) {
            endKey = code;
            break;
        }
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            // A new digit replaces the old one.
            value = static_cast<std::int16_t>(key[0] - '0');
        } else if (key == keyCodes.deleteKey || key == keyCodes.backspace) {
            value = 0;
        }
    }
    fieldColours(false);
    moveCursor(row, column);
    putText(oneColumnNumber(value));
    return value;
}

// Reads as far as the text makes a number and ignores the rest: " -12.5x" gives 1, 12, then 12.5,
// and the sign makes it -12.5. Text without a leading number gives 0.
double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    double sign = 1.0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') sign = -1.0;
        ++i;
    }
    double value = 0.0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') value = value * 10.0 + (text[i++] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10.0) {
            value += (text[i] - '0') * scale;
        }
    }
    return sign * value;
}

void checkRange(std::string_view text, int low, int high, int failure) {
    double number = leadingNumber(text);
    // Both limits are allowed. Empty text counts as 0, so it passes only where the range includes
    // 0.
    if (number >= low && number <= high) {
        setColours(normalForeground, screenBackground);
        centreText("", messageRow, false);
        fieldColours(false);
        return;
    }
    raiseError(failure);
    keyResult = endNone;
}

void raiseError(int failure) {
    // A pitch of its own, just above the trap's, so that the two are heard
    // as one short warble.
    constexpr int refusalFrequency = 402;
    constexpr int refusalTicks = 2;
    tone(refusalFrequency, refusalTicks);
    reportFailure(failure);
}

std::string replaceChar(int position, std::string_view text, std::string_view replacement) {
    const auto length = static_cast<int>(text.size());
    // Positions count from 1 and are pulled into the text: with "ABC" and "X", position 2 gives
    // "AXC" and position 9 gives "ABX". Empty text becomes the replacement alone.
    const int p = std::clamp(position, 1, std::max(length, 1));
    std::string result(text.substr(0, static_cast<std::size_t>(p - 1)));
    result += replacement;
    if (p < length) result += text.substr(static_cast<std::size_t>(p));
    return result;
}

}  // namespace halvex
