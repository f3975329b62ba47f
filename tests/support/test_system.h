// What the tests need of the system they run on, the same on Linux and on
// Windows: the environment changed, a folder of a test's own, the files at
// a path that are no program's files, and a command's exit status.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace halvex {

void setEnvironment(const std::string& name, const std::string& value);
void unsetEnvironment(const std::string& name);

// The variable that names where the program's state folder is made:
// XDG_STATE_HOME, on Windows LOCALAPPDATA; the folder is "halvex" in it.
extern const char* const stateEnvironment;

// A new, empty folder under the system's temporary folder; "" when none
// can be made.
std::string makeTemporaryFolder();

// Things a path may name that no program's file is, where the system has
// them: an endless device and a pipe with no writer on Linux. Each makes
// one at the given path.
struct SpecialFile {
    const char* what;
    std::function<void(const std::string& path)> make;
};
std::vector<SpecialFile> specialFiles();

// Makes a symbolic link at link to target; false where the tests cannot
// make one (on Windows, where it asks for a right a user seldom has, so
// that the cases of links planted in the program's way are Linux's).
bool makeLink(const std::string& target, const std::string& link);

// Whether two names that differ only in letter case name one file.
extern const bool namesMatchInAnyCase;

// HTML tidy finds no error in the page (warnings are let be). Only on
// Linux, where tidy is: the Windows build writes the same bytes, which its
// tests compare with the same fixtures.
bool tidyAccepts(const std::string& page);

}  // namespace halvex
