// A screen's keys as one table. Each row names a key, its entry on the
// screen's key bar (when it has one), what it does in the words of --help,
// and the procedure that does it. The screen draws its bar from the table
// and acts on each key through it, so giving an action another key is a
// change of its row alone.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/race_data.h"

namespace halvex {

// What the screen does once a key's action is done: wait for the next key,
// or end.
enum class AfterKey { stay, leave };

// A key's entry on the key bar: its text at a row and column, or centred on
// the row when the column is 0. Blanks in the text are drawn in the bar's
// colours like the rest of it. A key without an entry has no text.
struct KeyBarEntry {
    const char* text = nullptr;
    int row = 0;
    int column = 0;
};

struct ScreenKey {
    // The key as --help and the documentation name it: "F10", "PgUp".
    const char* name;
    // Its text, as readKey gives it. On a screen of fields the key counts
    // through the code with which it ends a field.
    std::string KeyCodes::*key;
    KeyBarEntry bar;
    // What it does, as --help says it; keys that do the same say the same.
    const char* help;
    AfterKey (*action)();
};

// Draws the bar entries of the table, each in the colours in force when it
// is called.
void drawKeyBar(std::span<const ScreenKey> keys);

// The row of the key whose text this is, or nullptr (always for no text: no
// key was read).
const ScreenKey* keyWithText(std::span<const ScreenKey> keys, std::string_view text);

// Runs the action of the key (nothing for none); a screen of fields finds
// it by the code that ended the field (ui/fields.h).
AfterKey actOnKey(const ScreenKey* key);
// Runs the action of the key whose text this is; a key the table does not
// hold does nothing.
AfterKey actOnKey(std::span<const ScreenKey> keys, std::string_view text);

// For as long as it lives, however the screen ends, the keys of the table
// whose action is `notesTheMoment` reach the screen while the window is too
// small to show it: a key that notes the time of a crossing cannot wait for
// the window to grow. Every other key is dropped then, as on any screen.
struct MomentKeysPassHiddenScreen {
    MomentKeysPassHiddenScreen(std::span<const ScreenKey> keys, AfterKey (*notesTheMoment)());
    ~MomentKeysPassHiddenScreen();
    MomentKeysPassHiddenScreen(const MomentKeysPassHiddenScreen&) = delete;
    MomentKeysPassHiddenScreen& operator=(const MomentKeysPassHiddenScreen&) = delete;
};

}  // namespace halvex
