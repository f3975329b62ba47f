// Locks on the program's own files, and the state folder read and checked.
// The locks are flock locks: each belongs to one open file, so two programs
// (or two opens in one program) never both hold one, and the system lets go
// of it when its program ends, however it ends.
#include "platform/state_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace halvex {

int takeLock(const std::string& path, bool mustBeNew, FileLock& lock) {
    lock = noLock;
    // A link at the name is never followed, so nothing is created or locked
    // outside the folder; nor does a pipe planted there hold the program up.
    int fd =
        ::open(path.c_str(),
               O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | (mustBeNew ? O_EXCL : 0), 0600);
    if (fd < 0) return errno;
    int failure = 0;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) failure = EINVAL;
    while (failure == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        failure = errno == EAGAIN ? EWOULDBLOCK : errno;
        break;
    }
    // A file removed between the open and the lock is no one's lock any
    // more: whoever removed it held it.
    if (failure == 0 && (::fstat(fd, &info) != 0 || info.st_nlink == 0)) failure = EWOULDBLOCK;
    if (failure != 0) {
        ::close(fd);
        return failure;
    }
    lock = fd;
    return 0;
}

void releaseLock(FileLock lock) {
    if (lock != noLock) ::close(static_cast<int>(lock));
}

bool folderIsPrivate(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::vector<std::string> namesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

double modifiedAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1.0;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

int renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace halvex
