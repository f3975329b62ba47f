// The countdown menu and the countdown screen of the start sequence.
#pragma once

#include <span>

#include "ui/key_table.h"

namespace halvex {

// The countdown screen's keys: its hint line and what each key does.
extern const std::span<const ScreenKey> countdownKeys;

// Called with the countdown menu table loaded.
void countdownMenu();

}  // namespace halvex
