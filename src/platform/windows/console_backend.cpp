// Not yet written for Windows: what the program needs in order to link.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/program_console.h"

namespace halvex {

std::unique_ptr<ProgramConsole> openProgramConsole() { throw ConsoleUnavailable("no console yet"); }

}  // namespace halvex
