// The finish line: Space notes a crossing at once, a sail number and Enter
// give the oldest waiting finish to that boat. Opened by F3 in the
// competitor editor.
#pragma once

#include <span>

#include "ui/key_table.h"

namespace halvex {

// The finish line's keys: its key bar and what each key does.
extern const std::span<const ScreenKey> finishLineKeys;

// Runs the finish line until F4 or Escape. Waiting finishes stay waiting.
void finishLine();

}  // namespace halvex
