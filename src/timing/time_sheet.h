// The time sheet: a page that notes the time of day at each press of Space.
#pragma once

#include <span>

#include "ui/key_table.h"

namespace halvex {

// The sheet's keys: its hint line and what each key does.
extern const std::span<const ScreenKey> timeSheetKeys;

void timeSheet();

}  // namespace halvex
