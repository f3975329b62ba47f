// The countdown menu and the countdown screen of the start sequence.
#pragma once

namespace halvex {

// Called with the countdown menu table loaded.
void countdownMenu();

}  // namespace halvex
