// The program's own files: its start directory, the directory of its
// executable, and files replaced by writing beside them and renaming.
#include "platform/program_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

#include "platform/platform.h"

namespace halvex {

namespace {

std::optional<std::string> namedStartDirectory;
std::optional<std::string> namedProgramDirectory;

std::string workingDirectory() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return ".";
    return buffer;
}

std::string executableDirectory() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return "";
    std::string path(buffer, static_cast<std::size_t>(length));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string startDirectory() {
    if (!namedStartDirectory) namedStartDirectory = workingDirectory();
    return *namedStartDirectory;
}

void setStartDirectory(const std::string& directory) { namedStartDirectory = directory; }

std::string programDirectory() {
    if (!namedProgramDirectory) namedProgramDirectory = executableDirectory();
    return *namedProgramDirectory;
}

void setProgramDirectory(const std::string& directory) { namedProgramDirectory = directory; }

std::string pathIn(const std::string& directory, std::string_view name) {
    if (directory.empty() || directory.back() == '/') return directory + std::string(name);
    return directory + "/" + std::string(name);
}

bool fileExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

int replaceFileQuietly(const std::string& path, std::string_view contents) {
    const std::string fresh = path + ".new";
    int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    bool written = writeAll(fd, contents) && fsync(fd) == 0;
    int failure = errno;
    if (close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written && std::rename(fresh.c_str(), path.c_str()) == 0) return 0;
    if (written) failure = errno;
    unlink(fresh.c_str());
    return failure != 0 ? failure : EIO;
}

void replaceFile(const std::string& path, std::string_view contents) {
    if (int failure = replaceFileQuietly(path, contents); failure != 0) reportFailure(errorNumberForErrno(failure));
}

}  // namespace halvex
