// The results menu: calculate, then view or print the ranked list.
#include "results/results_menu.h"

namespace halvex {

void resultsMenu() {}

}  // namespace halvex
