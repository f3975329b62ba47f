// The screens' key tables: drawing a key bar and finding a key's action.
#include "ui/key_table.h"

#include <utility>
#include <vector>

#include "platform/platform.h"
#include "ui/screen.h"

namespace halvex {

// Draws a screen's key bar and runs key actions from the same rows. The text of a key goes through
// keyWithText to its row, and actOnKey runs that row's procedure and hands back stay or leave,
// which tells the caller whether to go on.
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
    // Without this test an empty read would match a keyCodes entry that holds no text.
    if (text.empty()) return nullptr;
    // Rows are tried in table order, so the first of two rows with the same key text wins.
    for (const ScreenKey& k : keys) {
        if (text == keyCodes.*k.key) return &k;
    }
    return nullptr;
}

AfterKey actOnKey(const ScreenKey* key) { return key == nullptr ? AfterKey::stay : key->action(); }

AfterKey actOnKey(std::span<const ScreenKey> keys, std::string_view text) { return actOnKey(keyWithText(keys, text)); }

MomentKeysPassHiddenScreen::MomentKeysPassHiddenScreen(std::span<const ScreenKey> keys, AfterKey (*notesTheMoment)()) {
    std::vector<std::string> passing;
    for (const ScreenKey& k : keys) {
        if (k.action == notesTheMoment) passing.push_back(keyCodes.*k.key);
    }
    passKeysWhileHidden(std::move(passing));
}

MomentKeysPassHiddenScreen::~MomentKeysPassHiddenScreen() { passKeysWhileHidden({}); }

}  // namespace halvex
