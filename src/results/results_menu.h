// The results menu: calculate, then view or print the ranked list.
#pragma once

namespace halvex {

void resultsMenu();

}  // namespace halvex
