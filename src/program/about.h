// The About box.
#pragma once

namespace halvex {

void showAbout();

}  // namespace halvex
