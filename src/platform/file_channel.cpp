// The single race-file channel: one sequential text file open at a time.
// A file is written beside the one it replaces and renamed over it only
// once it is complete, so a failed write never leaves half a file. Names
// are matched in any letter case, as race files often come from DOS.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/channel_faults.h"
#include "platform/error_codes.h"
#include "platform/platform.h"

namespace halvex {

namespace {

std::FILE* channel = nullptr;
bool writing = false;
bool writeFailed = false;
std::string targetPath;  // the file a write replaces on close
std::string besidePath;  // where it is written until then

int openFault = 0;
long stepsTaken = 0;
long failingStep = 0;
int failingStepError = 0;

void fail(int osError) { reportFailure(errorNumberForErrno(osError)); }

// The path up to and including its last "/", or "" for a bare name.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string folderToOpen(const std::string& path) {
    const std::string folder = folderOf(path);
    return folder.empty() ? "." : folder;
}

std::string nameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The existing file whose name differs from the path's only in letter
// case, or the path itself when there is none.
std::string existingSpelling(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return path;
    const std::string folder = folderOf(path);
    const std::string name = nameOf(path);
    DIR* dir = ::opendir(folderToOpen(path).c_str());
    if (dir == nullptr) return path;
    std::string found = path;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = folder + entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// Opening a name in a folder that is not there is "path not found".
int openError(int osError, const std::string& path) {
    if (osError != ENOENT) return osError;
    struct stat info {};
    return ::stat(folderToOpen(path).c_str(), &info) == 0 ? ENOENT : ENOTDIR;
}

bool channelFree() {
    if (channel == nullptr) return true;
    reportFailure(errorFileAlreadyOpen);
    return false;
}

void discardBeside() {
    if (!besidePath.empty()) ::unlink(besidePath.c_str());
    besidePath.clear();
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

void openForReading(const std::string& path) {
    if (!channelFree()) return;
    if (openFault != 0) return fail(openFault);
    const std::string found = existingSpelling(path);
    errno = 0;
    std::FILE* f = std::fopen(found.c_str(), "rb");
    if (f == nullptr) return fail(openError(errno, found));
    struct stat info {};
    if (::fstat(::fileno(f), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(f);
        return fail(EISDIR);
    }
    channel = f;
    writing = false;
}

void openForWriting(const std::string& path) {
    if (!channelFree()) return;
    if (openFault != 0) return fail(openFault);
    const std::string target = existingSpelling(path);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return fail(EISDIR);
        if (::access(target.c_str(), W_OK) != 0) return fail(errno);
    }
    static unsigned serial = 0;
    const std::string beside = folderOf(target) + "." + nameOf(target) + "." + std::to_string(::getpid()) + "." +
                               std::to_string(++serial) + ".part";
    int fault = fileStepFault();
    int fd = fault != 0 ? -1 : ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fail(openError(fault != 0 ? fault : errno, target));
    std::FILE* f = ::fdopen(fd, "wb");
    if (f == nullptr) {
        int osError = errno;
        ::close(fd);
        ::unlink(beside.c_str());
        return fail(osError);
    }
    channel = f;
    writing = true;
    writeFailed = false;
    targetPath = target;
    besidePath = beside;
}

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
            fail(errno);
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
    int osError = fileStepFault();
    if (osError == 0 && std::fwrite(text.data(), 1, text.size(), channel) != text.size()) {
        osError = errno != 0 ? errno : EIO;
    }
    if (osError != 0) {
        writeFailed = true;
        return fail(osError);
    }
}

void closeChannel() {
    if (channel == nullptr) return;
    std::FILE* f = channel;
    channel = nullptr;
    if (!writing) {
        std::fclose(f);
        return;
    }
    // The new file replaces the old one only when every byte reached the
    // disk; otherwise the old file stays as it was.
    errno = 0;
    int osError = fileStepFault();
    if (osError == 0 && std::fflush(f) != 0) osError = errno != 0 ? errno : EIO;
    if (osError == 0) osError = fileStepFault();
    if (osError == 0 && ::fsync(::fileno(f)) != 0) osError = errno != 0 ? errno : EIO;
    // The file is closed whatever failed before, so that nothing stays open.
    int closeError = std::fclose(f) != 0 ? (errno != 0 ? errno : EIO) : 0;
    if (int fault = fileStepFault(); fault != 0) closeError = fault;
    if (osError == 0) osError = closeError;
    if (writeFailed) {
        discardBeside();
        return;
    }
    if (osError == 0) osError = fileStepFault();
    if (osError == 0 && std::rename(besidePath.c_str(), targetPath.c_str()) != 0) osError = errno;
    if (osError != 0) {
        discardBeside();
        return fail(osError);
    }
    besidePath.clear();
}

}  // namespace halvex
