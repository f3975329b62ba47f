// Not yet written for Windows: what the program needs in order to link.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/program_console.h"

namespace halvex {

std::vector<std::string> commandLineWords(int argc, char** argv) {
    if (argc <= 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}
void prepareStandardStreams() {}

}  // namespace halvex
