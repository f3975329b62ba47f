// No printer is attached yet: every write reports error 24, printer not
// ready, so the program's printing screens take their usual failure path.
#include "platform/terminal/terminal_printer.h"

namespace halvex::terminal {

int printerWrite(std::string_view) { return 24; }

}  // namespace halvex::terminal
