// The single race-file channel: one sequential text file open at a time.
// A file is written through the program's one writer (program_files.h), so
// a failed write never leaves half a file. A file is read whole at its
// first read, and only a regular file within the limits of the program's
// own files, so that nothing endless or blocking is read. Names are matched
// in any letter case, as race files often come from DOS.
#include <algorithm>
#include <cerrno>

#include "platform/channel_faults.h"
#include "platform/error_codes.h"
#include "platform/platform.h"
#include "platform/program_files.h"

namespace halvex {

namespace {

enum class ChannelUse { none, reading, writing };
ChannelUse use = ChannelUse::none;

// Reading: the open file until its first read, then its text.
FileHandle readHandle = noFileHandle;
bool textRead = false;
bool unreadable = false;  // refused or failed: nothing more is read
std::string text;
std::size_t nextByte = 0;
// What followed the end-of-file mark of the file read last.
std::string tail;

// Writing: the file that replaces the old one on close.
FileReplacement replacement;
bool writeFailed = false;

int openFault = 0;
long stepsTaken = 0;
long failingStep = 0;
int failingStepError = 0;

void fail(int osError) { reportFailure(errorNumberForErrno(osError)); }

bool channelFree() {
    if (use == ChannelUse::none) return true;
    reportFailure(errorFileAlreadyOpen);
    return false;
}

// The next line of rest without its line end (LF, with a CR before it
// dropped), rest moved on past it.
std::string_view cutLine(std::string_view& rest) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Nothing more is read: the reason has been or is about to be reported.
// The text keeps its buffer for the next file, as a series reads one race
// file after another.
void stopReading() {
    unreadable = true;
    text.clear();
    nextByte = 0;
}

// The file's text, read whole at the first read. False when there is none
// to read; the failure has been reported. A file that is no regular file
// (a pipe, a device), or larger than any of the program's files, is
// refused as a damaged file is.
bool textReady() {
    if (!textRead) {
        textRead = true;
        const FileRead outcome = readOpenFile(readHandle, text);
        const int osError = errno;
        closeFile(readHandle);
        readHandle = noFileHandle;
        if (outcome != FileRead::whole) {
            stopReading();
            if (outcome == FileRead::refused) {
                reportFailure(errorInputPastEnd);
            } else {
                fail(osError);
            }
            return false;
        }
        tail.clear();
        if (auto end = text.find(dosEndOfFile); end != std::string::npos) {
            tail.assign(text, end);
            text.resize(end);
        }
    }
    return !unreadable;
}

}  // namespace

void failChannelOpens(int osError) { openFault = osError; }
void failFileStep(long n, int osError) {
    stepsTaken = 0;
    failingStep = n;
    failingStepError = osError;
}
long fileStepsTaken() { return stepsTaken; }
void clearChannelFaults() {
    openFault = 0;
    failFileStep(0, 0);
}
int fileStepFault() { return ++stepsTaken == failingStep ? failingStepError : 0; }

const std::string& textAfterEndOfFile() { return tail; }

void openForReading(const std::string& path) {
    if (!channelFree()) return;
    tail.clear();
    if (openFault != 0) return fail(openFault);
    const std::string found = existingSpelling(path);
    const FileHandle fd = openToRead(found);
    if (fd == noFileHandle) return fail(openFailure(errno, found));
    if (isFolder(fd)) {
        closeFile(fd);
        return fail(EISDIR);
    }
    use = ChannelUse::reading;
    readHandle = fd;
    textRead = false;
    unreadable = false;
    text.clear();
    nextByte = 0;
}

void openForWriting(const std::string& path) {
    if (!channelFree()) return;
    if (openFault != 0) return fail(openFault);
    const std::string target = existingSpelling(path);
    if (int osError = writableName(target); osError != 0) return fail(osError);
    FileReplacement file;
    if (int osError = startReplacement(file, target); osError != 0) return fail(openFailure(osError, target));
    use = ChannelUse::writing;
    writeFailed = false;
    replacement = file;
}

bool channelOpen() { return use != ChannelUse::none; }

std::string readLine() {
    if (use != ChannelUse::reading) {
        reportFailure(errorBadFileNumber);
        return "";
    }
    if (!textReady()) return "";
    if (nextByte >= text.size()) {
        reportFailure(errorInputPastEnd);
        return "";
    }
    std::string_view rest = std::string_view(text).substr(nextByte);
    const std::string_view line = cutLine(rest);
    nextByte = text.size() - rest.size();
    // No field of the program's files comes near it: the file is damaged.
    // (Looked at before the line is copied: it may be half a megabyte.)
    if (line.size() > longestLineRead) {
        stopReading();
        reportFailure(errorInputPastEnd);
        return "";
    }
    return std::string(line);
}

void readLines(std::string& whole, std::vector<std::string_view>& lines, std::size_t most) {
    lines.clear();
    if (use != ChannelUse::reading) {
        reportFailure(errorBadFileNumber);
        return;
    }
    if (!textReady()) return;
    // The text changes hands, so the views stay good after the channel closes.
    whole.clear();
    whole.swap(text);
    std::string_view rest = std::string_view(whole).substr(std::min(nextByte, whole.size()));
    nextByte = 0;
    while (!rest.empty() && lines.size() < most) {
        const std::string_view line = cutLine(rest);
        // As readLine refuses it: the file is damaged.
        if (line.size() > longestLineRead) {
            lines.clear();
            stopReading();
            reportFailure(errorInputPastEnd);
            return;
        }
        lines.push_back(line);
    }
    // What was not handed over stays to be read.
    text.assign(rest);
}

bool endOfFile() {
    if (use != ChannelUse::reading) return true;
    if (!textReady()) return true;
    return nextByte >= text.size();
}

void writeText(std::string_view bytes) {
    if (use != ChannelUse::writing) {
        reportFailure(errorBadFileNumber);
        return;
    }
    if (int osError = writeReplacement(replacement, bytes); osError != 0) {
        writeFailed = true;
        return fail(osError);
    }
}

void closeChannel() {
    const ChannelUse was = use;
    use = ChannelUse::none;
    if (was == ChannelUse::reading) {
        closeFile(readHandle);
        readHandle = noFileHandle;
        stopReading();
        return;
    }
    if (was != ChannelUse::writing) return;
    // The new file replaces the old one only when every byte reached the
    // disk; otherwise the old file stays as it was.
    if (writeFailed) return abandonReplacement(replacement);
    if (int osError = finishReplacement(replacement); osError != 0) fail(osError);
}

}  // namespace halvex
