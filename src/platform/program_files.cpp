// The program's own files: its start directory, the directory of its
// executable, its state folder, and files replaced by writing beside them
// and renaming.
#include "platform/program_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/channel_faults.h"
#include "platform/platform.h"

namespace halvex {

namespace {

std::optional<std::string> namedStartDirectory;
std::optional<std::string> namedProgramDirectory;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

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

// Returns 0, or the errno value of the failed write.
int writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        if (int fault = fileStepFault(); fault != 0) return fault;
        ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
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
    if (int fault = fileStepFault(); fault != 0) return fault;
    int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int failure = writeAll(fd, contents);
    if (failure == 0) failure = fileStepFault();
    if (failure == 0 && fsync(fd) != 0) failure = errno;
    // The file is closed whatever failed before, so that nothing stays open.
    int closeFailure = close(fd) != 0 ? errno : 0;
    if (int fault = fileStepFault(); fault != 0) closeFailure = fault;
    if (failure == 0) failure = closeFailure;
    if (failure == 0) failure = fileStepFault();
    if (failure == 0 && std::rename(fresh.c_str(), path.c_str()) == 0) return 0;
    if (failure == 0) failure = errno != 0 ? errno : EIO;
    unlink(fresh.c_str());
    return failure;
}

void replaceFile(const std::string& path, std::string_view contents) {
    if (int failure = replaceFileQuietly(path, contents); failure != 0) reportFailure(errorNumberForErrno(failure));
}

std::string stateFolder() {
    std::string base = environment("XDG_STATE_HOME");
    if (base.empty() || base[0] != '/') {
        std::string home = environment("HOME");
        if (home.empty() || home[0] != '/') return "";
        base = home + "/.local/state";
    }
    return base + "/halvex";
}

int makeFolder(const std::string& folder) {
    if (folder.empty()) return ENOENT;
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace halvex
