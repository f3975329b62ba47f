// The program's own files: its start directory, the directory of its
// executable, its state folder; the one writer, which replaces a file by
// writing a new one beside it and renaming; and whole files read with care.
#include "platform/program_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "platform/channel_faults.h"
#include "platform/platform.h"
#include "platform/state_lock.h"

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

// A name in the folder that no one can tell beforehand: a file planted
// there in advance is not likely to be met, and one that is makes the
// program pick another name rather than write into it. It holds the name
// it replaces and the writer's process id, for removeLeftTemporaryFiles.
constexpr std::string_view temporaryEnd = ".part";
std::string temporaryName(const std::string& path) {
    static std::mt19937_64 random{std::random_device{}()};
    static unsigned serial = 0;
    char tail[40];
    std::snprintf(tail, sizeof tail, ".%d.%u.%08llx%s", static_cast<int>(getpid()), ++serial,
                  static_cast<unsigned long long>(random() & 0xffffffffu), temporaryEnd.data());
    return folderOf(path) + "." + nameOf(path) + tail;
}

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

int startReplacement(FileReplacement& file, const std::string& path) {
    file = FileReplacement{path, "", -1};
    if (int fault = fileStepFault(); fault != 0) return fault;
    // A name already taken is never opened: another is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryName(path);
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file.temporary = temporary;
            file.fd = fd;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int writeReplacement(FileReplacement& file, std::string_view text) { return writeAll(file.fd, text); }

int finishReplacement(FileReplacement& file) {
    int failure = fileStepFault();
    if (failure == 0 && fsync(file.fd) != 0) failure = errno;
    // The file is closed whatever failed before, so that nothing stays open.
    int closeFailure = close(file.fd) != 0 ? errno : 0;
    file.fd = -1;
    if (int fault = fileStepFault(); fault != 0) closeFailure = fault;
    if (failure == 0) failure = closeFailure;
    if (failure == 0) failure = fileStepFault();
    if (failure == 0 && std::rename(file.temporary.c_str(), file.path.c_str()) != 0) failure = errno != 0 ? errno : EIO;
    if (failure != 0) {
        abandonReplacement(file);
        return failure;
    }
    file.temporary.clear();
    return syncFolder(file.path);
}

void abandonReplacement(FileReplacement& file) {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
    if (!file.temporary.empty()) unlink(file.temporary.c_str());
    file.temporary.clear();
}

namespace {

// Cuts the last ".field" off the name and returns the field; none when
// the name holds no "." or the field is not of digits ("0" to "9", or hex
// digits too), or is longer than most.
std::optional<std::string_view> lastField(std::string_view& name, bool hex, std::size_t most) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view field = name.substr(dot + 1);
    const std::string_view digits = hex ? "0123456789abcdef" : "0123456789";
    if (field.empty() || field.size() > most || field.find_first_not_of(digits) != std::string_view::npos) {
        return std::nullopt;
    }
    name = name.substr(0, dot);
    return field;
}

// The process id in the name of one of the writer's temporary files for
// the file `name`; none when it is no such name.
std::optional<pid_t> writerOfTemporary(std::string_view temporary, std::string_view name) {
    const std::string start = "." + std::string(name);
    if (temporary.size() <= start.size() + temporaryEnd.size() || !temporary.starts_with(start) ||
        !temporary.ends_with(temporaryEnd)) {
        return std::nullopt;
    }
    // ".pid.serial.random"
    std::string_view fields = temporary.substr(start.size(), temporary.size() - start.size() - temporaryEnd.size());
    const auto random = lastField(fields, true, 8);
    const auto serial = random ? lastField(fields, false, 10) : std::nullopt;
    const auto pid = serial ? lastField(fields, false, 9) : std::nullopt;
    if (!pid || !fields.empty()) return std::nullopt;
    const auto writer = static_cast<pid_t>(std::stol(std::string(*pid)));
    return writer > 0 ? std::optional<pid_t>(writer) : std::nullopt;
}

}  // namespace

void removeLeftTemporaryFiles(const std::string& path) {
    const std::string name = nameOf(path);
    for (const std::string& entry : namesInFolder(folderToOpen(path))) {
        const std::optional<pid_t> writer = writerOfTemporary(entry, name);
        // A process of another user still answers, with EPERM.
        if (writer && ::kill(*writer, 0) != 0 && errno == ESRCH) removeFile(folderOf(path) + entry);
    }
}

int replaceFileQuietly(const std::string& path, std::string_view contents) {
    FileReplacement file;
    if (int failure = startReplacement(file, path); failure != 0) return failure;
    if (int failure = writeReplacement(file, contents); failure != 0) {
        abandonReplacement(file);
        return failure;
    }
    return finishReplacement(file);
}

void replaceFile(const std::string& path, std::string_view contents) {
    if (int failure = replaceFileQuietly(path, contents); failure != 0) reportFailure(errorNumberForErrno(failure));
}

namespace {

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

}  // namespace

int createNewFile(const std::string& path, std::string_view contents) {
    FileReplacement file;
    if (int failure = startReplacement(file, path); failure != 0) return failure;
    int failure = writeReplacement(file, contents);
    if (failure == 0) failure = fileStepFault();
    if (failure == 0 && fsync(file.fd) != 0) failure = errno;
    int closeFailure = close(file.fd) != 0 ? errno : 0;
    file.fd = -1;
    if (int fault = fileStepFault(); fault != 0) closeFailure = fault;
    if (failure == 0) failure = closeFailure;
    if (failure == 0) failure = takeNewName(file);
    // The file has its own name now, or is not to have one: the temporary
    // name goes either way.
    abandonReplacement(file);
    return failure != 0 ? failure : syncFolder(path);
}

int openFailure(int osError, const std::string& path) {
    if (osError != ENOENT) return osError;
    struct stat info {};
    return ::stat(folderToOpen(path).c_str(), &info) == 0 ? ENOENT : ENOTDIR;
}

int openToRead(const std::string& path) { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }

FileRead readOpenFile(int fd, std::string& bytes) {
    bytes.clear();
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
    int fd = openToRead(path);
    if (fd < 0) return false;
    std::string text;
    const bool whole = readOpenFile(fd, text) == FileRead::whole;
    close(fd);
    if (whole) bytes = std::move(text);
    return whole;
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace halvex
