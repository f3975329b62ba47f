// Directories of race files: the check behind the data path, the listing
// of its race files and the free space of its disk.
#include "platform/directory.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/platform.h"

namespace halvex {

namespace {

// A directory that is not there, or a file in its place, is "path not
// found"; the rest as the operating system says.
int directoryError(int osError) { return osError == ENOENT || osError == ENOTDIR ? 76 : errorNumberForErrno(osError); }

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

constexpr std::size_t cellWidth = 18;

// "NAME    .EXT      ": the name padded to 8, a point, the extension
// padded to 3 and 6 blanks. A longer name runs on into the blanks; one too
// long for the cell is cut, a "~" where it is cut, so that a blank still
// parts it from the next cell.
std::string cellOf(const std::string& fileName) {
    auto dot = fileName.rfind('.');
    std::string name = fileName.substr(0, dot);
    const std::string extension = "." + padded(fileName.substr(dot + 1), 3);
    const std::size_t room = cellWidth - 1 - extension.size();
    if (name.size() > room) name = name.substr(0, room - 1) + "~";
    return padded(padded(name, 8) + extension, cellWidth);
}

bool matches(const std::string& name, const std::string& extension) {
    return name.size() > extension.size() &&
           ::strcasecmp(name.c_str() + name.size() - extension.size(), extension.c_str()) == 0;
}

void lineOut(const std::string& text) {
    putText(text);
    if (cursorColumn() != 1) newLine();
}

}  // namespace

void changeDirectory(const std::string& directory) {
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0) return reportFailure(directoryError(errno));
    if (!S_ISDIR(info.st_mode)) return reportFailure(76);
    if (::access(directory.c_str(), X_OK) != 0) return reportFailure(directoryError(errno));
}

long long freeSpace(const std::string& directory) {
    struct statvfs disk {};
    if (::statvfs(directory.c_str(), &disk) != 0) return -1;
    return static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
}

void listDirectory(const std::string& directory, const std::string& extension) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return reportFailure(directoryError(errno));
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (matches(name, extension) && ::stat((directory + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());

    char full[PATH_MAX];
    lineOut(::realpath(directory.c_str(), full) != nullptr ? std::string(full) : directory);
    if (names.empty()) return reportFailure(53);
    for (const std::string& name : names) {
        const std::string cell = cellOf(name);
        if (cursorColumn() != 1 && cursorColumn() - 1 + static_cast<int>(cell.size()) > screenColumns) newLine();
        putText(cell);
    }
    if (cursorColumn() != 1) newLine();
    lineOut(" " + std::to_string(freeSpace(directory)) + " Bytes free");
}

}  // namespace halvex
