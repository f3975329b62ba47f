/*
 * Writes one file from open to close, judging success by the shared error flag.
 */
#include "errors/output_file.h"

#include "core/race_data.h"
#include "platform/platform.h"
#include "ui/message.h"

namespace halvex {

bool writeOutputFile(const std::string& fileName, std::string_view title, std::string_view progress,
                     std::string_view text) {
    clearErrorState();
    openForWriting(fileName);
    if (errorFlag) {
        clearErrorState();
        closeChannel();
        return false;
    }
    showProgress(title, progress);
    writeText(text);
    closeChannel();
    // Read after closeChannel, so a failure in closing counts too, and before the clear.
    const bool written = errorFlag == 0;
    clearErrorState();
    return written;
}

}  // namespace halvex
