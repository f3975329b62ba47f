// The command line and standard output on Linux: the words come as they
// were typed, and the streams take bytes as they are.
#include "platform/program_console.h"

namespace halvex {

std::vector<std::string> commandLineWords(int argc, char** argv) {
    if (argc <= 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

void prepareStandardStreams() {}

}  // namespace halvex
