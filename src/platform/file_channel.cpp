// The single race-file channel: one sequential text file open at a time.
#include <cerrno>
#include <cstdio>

#include "platform/error_codes.h"
#include "platform/platform.h"

namespace halvex {

namespace {

std::FILE* channel = nullptr;
bool writing = false;

void fail() { reportFailure(errorNumberForErrno(errno)); }

void open(const std::string& path, const char* mode, bool forWriting) {
    if (channel != nullptr) {
        reportFailure(errorFileAlreadyOpen);
        return;
    }
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (f == nullptr) {
        fail();
        return;
    }
    channel = f;
    writing = forWriting;
}

}  // namespace

void openForReading(const std::string& path) { open(path, "rb", false); }
void openForWriting(const std::string& path) { open(path, "wb", true); }
bool channelOpen() { return channel != nullptr; }

std::string readLine() {
    if (channel == nullptr || writing) {
        reportFailure(errorBadFileNumber);
        return "";
    }
    std::string line;
    int c = std::fgetc(channel);
    if (c == EOF) {
        if (std::ferror(channel)) {
            fail();
        } else {
            reportFailure(errorInputPastEnd);
        }
        return "";
    }
    while (c != EOF && c != '\n') {
        line += static_cast<char>(c);
        c = std::fgetc(channel);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool endOfFile() {
    if (channel == nullptr || writing) return true;
    int c = std::fgetc(channel);
    if (c == EOF) return true;
    std::ungetc(c, channel);
    return false;
}

void writeText(std::string_view text) {
    if (channel == nullptr || !writing) {
        reportFailure(errorBadFileNumber);
        return;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), channel) != text.size() ||
        std::fflush(channel) != 0) {
        fail();
    }
}

void closeChannel() {
    if (channel == nullptr) return;
    std::FILE* f = channel;
    channel = nullptr;
    errno = 0;
    if (std::fclose(f) != 0 && writing) fail();
}

}  // namespace halvex
