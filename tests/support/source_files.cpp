// Reading the source tree's files from the tests.
#include "support/source_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace halvex {

std::string sourceFile(const std::string& pathInTree) { return std::string(HALVEX_SOURCE_DIR) + "/" + pathInTree; }

std::string sourceFileBytes(const std::string& pathInTree) {
    const std::string path = sourceFile(pathInTree);
    // Binary mode keeps line ends as they are stored, so the result is the file byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // ADD_FAILURE marks the test failed without stopping it, so the caller goes on with an
        // empty string.
        ADD_FAILURE() << "missing fixture: " << path;
        return "";
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace halvex
