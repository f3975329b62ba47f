// The console the program's screens run on, and the process's edges: the
// terminal through ncursesw on Linux, the console window on Windows; the
// command line's words and standard output as the program wants them.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace halvex {

// Why the console could not be used, in one line for standard error.
struct ConsoleUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The real console: a backend that puts the console back as it was found
// when it is destroyed, however the program ends.
class ProgramConsole : public Backend {
public:
    // The exit status once the program has been asked to end from outside:
    // 128 and the signal's number on Linux.
    virtual int endedStatus() const = 0;
};

// Takes over the console; throws ConsoleUnavailable when there is none.
// Only one can exist at a time.
std::unique_ptr<ProgramConsole> openProgramConsole();

// The command line's words after the program's name, in UTF-8.
std::vector<std::string> commandLineWords(int argc, char** argv);

// Standard output and error take the program's bytes as they are (Windows
// would make each line end a CR LF).
void prepareStandardStreams();

}  // namespace halvex
