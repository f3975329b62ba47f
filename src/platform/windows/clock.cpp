// Not yet written for Windows: what the program needs in order to link.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/host.h"

namespace halvex {

double localClockSeconds() { return 0; }

}  // namespace halvex
