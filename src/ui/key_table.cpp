// The screens' key tables: drawing a key bar and finding a key's action.
#include "ui/key_table.h"

#include "ui/fields.h"
#include "ui/screen.h"

namespace halvex {

void drawKeyBar(std::span<const ScreenKey> keys) {
    // Centring leaves the window colours behind, so each entry sets the
    // bar's own again.
    const std::int16_t foreground = currentForeground;
    const std::int16_t background = currentBackground;
    for (const ScreenKey& k : keys) {
        if (k.bar.text == nullptr) continue;
        setColours(foreground, background);
        if (k.bar.column == 0) {
            centreText(k.bar.text, k.bar.row, false);
        } else {
            putTextAt(k.bar.row, k.bar.column, k.bar.text);
        }
    }
}

const ScreenKey* keyWithText(std::span<const ScreenKey> keys, std::string_view text) {
    if (text.empty()) return nullptr;
    for (const ScreenKey& k : keys) {
        if (text == keyCodes.*k.key) return &k;
    }
    return nullptr;
}

const ScreenKey* keyEndingWith(std::span<const ScreenKey> keys, std::int16_t endKey) {
    if (endKey == endNone) return nullptr;
    for (const ScreenKey& k : keys) {
        if (endingCode(keyCodes.*k.key) == endKey) return &k;
    }
    return nullptr;
}

namespace {

AfterKey act(const ScreenKey* k) { return k == nullptr ? AfterKey::stay : k->action(); }

}  // namespace

AfterKey actOnKey(std::span<const ScreenKey> keys, std::string_view text) { return act(keyWithText(keys, text)); }

AfterKey actOnEnding(std::span<const ScreenKey> keys, std::int16_t endKey) {
    return act(keyEndingWith(keys, endKey));
}

}  // namespace halvex
