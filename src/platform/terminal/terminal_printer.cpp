// The terminal program prints through the shared printer module: the
// default CUPS queue, or the device or file named by HALVEX_PRINTER.
#include "platform/terminal/terminal_printer.h"

#include "platform/printer.h"

namespace halvex::terminal {

int printerWrite(std::string_view text) { return printerJobWrite(text); }

}  // namespace halvex::terminal
