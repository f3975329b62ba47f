// Writing a whole file the user asked for (a race file or an export) with
// its progress box shown.
#pragma once

#include <string>
#include <string_view>

namespace halvex {

// Writes text under fileName through the one writer, replacing a file of
// that name only once the new one is complete. A failure has been reported
// by the error trap, and the old file kept; the error state is clear again
// either way. True when the file was written.
bool writeOutputFile(const std::string& fileName, std::string_view title, std::string_view progress,
                     std::string_view text);

}  // namespace halvex
