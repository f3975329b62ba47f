// Directories of race files on Linux: whether one can be entered, its
// regular files, its full name and the room left on its disk.
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/directory.h"
#include "platform/platform.h"

namespace halvex {

// Answers questions about a directory from the path given, keeping nothing between calls. Failures
// travel differently: changeDirectory only checks that the path can be entered and reports to the
// error handler, while the others answer through their return value.
void changeDirectory(const std::string& directory) {
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0) return reportFailure(directoryError(errno));
    if (!S_ISDIR(info.st_mode)) return reportFailure(76);
    if (::access(directory.c_str(), X_OK) != 0) return reportFailure(directoryError(errno));
}

long long freeSpace(const std::string& directory) {
    struct statvfs disk {};
    if (::statvfs(directory.c_str(), &disk) != 0) return -1;
    // Blocks open to unprivileged users times the fragment size: 1000 of 4096 bytes give 4096000.
    return static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
}

int regularFilesIn(const std::string& directory, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return errno;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        // Following links, stat lists a link to a regular file; "." and ".." drop out as
        // directories.
        if (::stat((directory + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
    }
    ::closedir(dir);
    return 0;
}

std::string fullPathOf(const std::string& directory) {
    char full[PATH_MAX];
    // An unresolvable path comes back unchanged.
    return ::realpath(directory.c_str(), full) != nullptr ? std::string(full) : directory;
}

}  // namespace halvex
