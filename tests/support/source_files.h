// Files of the source tree the tests read (fixtures, configuration
// templates, the shipped class table), found by the tree's place fixed when
// the tests were built, so the tests pass from whatever folder they run in.
#pragma once

#include <string>

namespace halvex {

// The full name of a file given by its path inside the source tree.
std::string sourceFile(const std::string& pathInTree);

// The bytes of a file of the source tree. A file that is not there fails
// the running test with its name instead of reading as empty.
std::string sourceFileBytes(const std::string& pathInTree);

}  // namespace halvex
