// The time-of-day field: "hh:mm:ss" typed over digit by digit, the cursor
// stepping over the colons, each group checked as the cursor leaves it.
#pragma once

#include <cstdint>

namespace halvex {

// Returns the edited time in seconds whatever key ended the edit (Escape
// too); endKey gets that key's code. An out-of-range group never lets the
// cursor out of it.
float editTime(float value, int column, int row, std::int16_t& endKey);

}  // namespace halvex
