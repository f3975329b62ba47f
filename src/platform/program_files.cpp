// The program's own files, the parts every system shares: the start and
// program directories as named, paths taken apart and put together, the
// temporary names of the one writer, and whole files written and read.
#include <cctype>
#include <cstdio>
#include <optional>
#include <random>

#include "platform/platform.h"
#include "platform/program_files.h"
#include "platform/state_lock.h"

namespace halvex {

namespace {

std::optional<std::string> namedStartDirectory;
std::optional<std::string> namedProgramDirectory;

// Windows takes "/" as well as its own "\\", and a drive's "C:" ends a
// folder part too.
#ifdef _WIN32
constexpr std::string_view separators = "\\/";
constexpr char preferredSeparator = '\\';
constexpr bool drivesNamed = true;
#else
constexpr std::string_view separators = "/";
constexpr char preferredSeparator = '/';
constexpr bool drivesNamed = false;
#endif

// Where the folder part of the path ends: its last separator, or a drive's
// colon before a bare name ("C:RACE.HVX"); npos for a bare name.
std::size_t folderEnd(const std::string& path) {
    const std::size_t slash = path.find_last_of(separators);
    if (slash != std::string::npos || !drivesNamed) return slash;
    const bool drive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    return drive ? 1 : std::string::npos;
}

constexpr std::string_view temporaryEnd = ".part";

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

std::string temporaryName(const std::string& path) {
    static std::mt19937_64 random{std::random_device{}()};
    static unsigned serial = 0;
    char tail[40];
    std::snprintf(tail, sizeof tail, ".%d.%u.%08llx%s", static_cast<int>(currentProcessId()), ++serial,
                  static_cast<unsigned long long>(random() & 0xffffffffu), temporaryEnd.data());
    return folderOf(path) + "." + nameOf(path) + tail;
}

std::string pathIn(const std::string& directory, std::string_view name) {
    if (directory.empty() || folderEnd(directory) == directory.size() - 1) {
        return directory + std::string(name);
    }
    return directory + preferredSeparator + std::string(name);
}

std::string folderOf(const std::string& path) {
    const std::size_t end = folderEnd(path);
    return end == std::string::npos ? "" : path.substr(0, end + 1);
}

std::string folderToOpen(const std::string& path) {
    const std::string folder = folderOf(path);
    return folder.empty() ? "." : folder;
}

std::string nameOf(const std::string& path) {
    const std::size_t end = folderEnd(path);
    return end == std::string::npos ? path : path.substr(end + 1);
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
std::optional<long> writerOfTemporary(std::string_view temporary, std::string_view name) {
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
    const auto writer = std::stol(std::string(*pid));
    return writer > 0 ? std::optional<long>(writer) : std::nullopt;
}

}  // namespace

void removeLeftTemporaryFiles(const std::string& path) {
    const std::string name = nameOf(path);
    for (const std::string& entry : namesInFolder(folderToOpen(path))) {
        const std::optional<long> writer = writerOfTemporary(entry, name);
        if (writer && processHasEnded(*writer)) removeFile(folderOf(path) + entry);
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

int finishReplacement(FileReplacement& file) {
    int failure = completeNewFile(file, 0);
    if (failure == 0) failure = moveOver(file);
    if (failure != 0) {
        abandonReplacement(file);
        return failure;
    }
    file.temporary.clear();
    return syncFolder(file.path);
}

void abandonReplacement(FileReplacement& file) {
    closeFile(file.handle);
    file.handle = noFileHandle;
    if (!file.temporary.empty()) removeFile(file.temporary);
    file.temporary.clear();
}

int createNewFile(const std::string& path, std::string_view contents) {
    FileReplacement file;
    if (int failure = startReplacement(file, path); failure != 0) return failure;
    int failure = completeNewFile(file, writeReplacement(file, contents));
    if (failure == 0) failure = takeNewName(file);
    // The file has its own name now, or is not to have one: the temporary
    // name goes either way.
    abandonReplacement(file);
    return failure != 0 ? failure : syncFolder(path);
}

void replaceFile(const std::string& path, std::string_view contents) {
    if (int failure = replaceFileQuietly(path, contents); failure != 0) reportFailure(errorNumberForErrno(failure));
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    const FileHandle file = openToRead(path);
    if (file == noFileHandle) return false;
    std::string text;
    const bool whole = readOpenFile(file, text) == FileRead::whole;
    closeFile(file);
    if (whole) bytes = std::move(text);
    return whole;
}

}  // namespace halvex
