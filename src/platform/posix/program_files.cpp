// The program's own files on Linux: the working and executable
// directories, the state folder, the one writer's steps (a new file beside
// the one it replaces, synced and renamed over it) and files read with care.
#include "platform/program_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/channel_faults.h"
#include "platform/state_lock.h"

namespace halvex {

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

long currentProcessId() { return static_cast<long>(getpid()); }

// A process of another user still answers, with EPERM.
bool processHasEnded(long processId) { return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH; }

void closeFile(FileHandle file) {
    if (file != noFileHandle) ::close(static_cast<int>(file));
}

bool fileExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

namespace {

// Returns 0, or the errno value of the failed write.
int writeAll(FileHandle file, std::string_view contents) {
    while (!contents.empty()) {
        if (int fault = fileStepFault(); fault != 0) return fault;
        ssize_t written = write(static_cast<int>(file), contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

// Makes a rename in the folder last through a power cut. A folder that
// cannot be opened to sync, or a file system that does not sync folders,
// leaves nothing more to do.
int syncFolder(const std::string& path) {
    if (int fault = fileStepFault(); fault != 0) return fault;
    int fd = open(folderToOpen(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int failure = fsync(fd) != 0 ? errno : 0;
    close(fd);
    return failure == EINVAL || failure == ENOTSUP ? 0 : failure;
}

int startReplacement(FileReplacement& file, const std::string& path) {
    file = FileReplacement{path, "", noFileHandle};
    if (int fault = fileStepFault(); fault != 0) return fault;
    // A name already taken is never opened: another is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryName(path);
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file.temporary = temporary;
            file.handle = fd;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int writeReplacement(FileReplacement& file, std::string_view text) { return writeAll(file.handle, text); }

int moveOver(const FileReplacement& file) {
    if (int fault = fileStepFault(); fault != 0) return fault;
    return std::rename(file.temporary.c_str(), file.path.c_str()) == 0 ? 0 : errno != 0 ? errno : EIO;
}

int completeNewFile(FileReplacement& file, int failure) {
    if (failure == 0) failure = fileStepFault();
    const int fd = static_cast<int>(file.handle);
    if (failure == 0 && fsync(fd) != 0) failure = errno;
    int closeFailure = close(fd) != 0 ? errno : 0;
    file.handle = noFileHandle;
    if (int fault = fileStepFault(); fault != 0) closeFailure = fault;
    return failure != 0 ? failure : closeFailure;
}

// Gives the complete temporary file the new name only when no file has it.
// A hard link does that in one step; a file system without hard links (a
// FAT memory stick) takes a rename that refuses to replace instead.
int takeNewName(FileReplacement& file) {
    int failure = fileStepFault();
    if (failure == 0 && ::link(file.temporary.c_str(), file.path.c_str()) != 0) failure = errno;
    if (failure != EPERM && failure != ENOTSUP && failure != ENOSYS) return failure;
    if (::renameat2(AT_FDCWD, file.temporary.c_str(), AT_FDCWD, file.path.c_str(), RENAME_NOREPLACE) != 0) {
        return errno == EEXIST ? EEXIST : failure;
    }
    file.temporary.clear();
    return 0;
}

int openFailure(int osError, const std::string& path) {
    if (osError != ENOENT) return osError;
    struct stat info {};
    return ::stat(folderToOpen(path).c_str(), &info) == 0 ? ENOENT : ENOTDIR;
}

FileHandle openToRead(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return fd < 0 ? noFileHandle : fd;
}

bool isFolder(FileHandle file) {
    struct stat info {};
    return ::fstat(static_cast<int>(file), &info) == 0 && S_ISDIR(info.st_mode);
}

FileRead readOpenFile(FileHandle file, std::string& bytes) {
    bytes.clear();
    const int fd = static_cast<int>(file);
    struct stat info {};
    if (fstat(fd, &info) != 0) return FileRead::failed;
    if (!S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(largestFileRead)) return FileRead::refused;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // A file may grow while it is read, or say it is smaller than it is (as
    // some of /proc do): no more than a chunk past the limit is read.
    char chunk[16384];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return FileRead::failed;
        }
        if (got == 0) return FileRead::whole;
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (bytes.size() > largestFileRead) {
            bytes.clear();
            return FileRead::refused;
        }
    }
}

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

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

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

std::string existingSpelling(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return path;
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

int writableName(const std::string& path) {
    // The name itself is looked at, not what a link there points to: the
    // link is replaced, as any file at the name is.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (S_ISREG(info.st_mode) && ::access(path.c_str(), W_OK) != 0) return errno;
    return 0;
}

}  // namespace halvex
