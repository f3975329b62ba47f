// Not yet written for Windows: what the program needs in order to link.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace halvex {

int printerJobWrite(std::string_view, EndAsked) { return 24; }
void printerJobCancel() {}
PrinterTimeLimits printerTimeLimits;

}  // namespace halvex
