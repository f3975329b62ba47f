// Locks that tell which of the program's own files belong to a program
// still running, and what the program's state folder holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

// A lock held: the open lock file (a descriptor, or on Windows a handle).
using FileLock = std::intptr_t;
// No lock held.
constexpr FileLock noLock = -1;

// Opens the lock file (creating it, or, with mustBeNew, only creating it)
// and takes its lock without waiting. The lock stays until releaseLock or
// until the program ends, however it ends. Returns 0 with the lock, or the
// errno value: EWOULDBLOCK when another program holds the lock or the file
// was removed while it was being locked, EEXIST when mustBeNew finds it,
// ELOOP when a symbolic link stands at the name, EINVAL when something
// other than a regular file does.
int takeLock(const std::string& path, bool mustBeNew, FileLock& lock);
void releaseLock(FileLock lock);

// True when the folder is there, belongs to this user and no one else may
// write to it.
bool folderIsPrivate(const std::string& folder);

// The names in a folder, "." and ".." left out; none when it cannot be read.
std::vector<std::string> namesInFolder(const std::string& folder);

// When the file was last written, in seconds since 1970; -1 when it cannot
// be told.
double modifiedAt(const std::string& path);

// Renames a file within its file system. Returns 0, or the errno value.
int renameFile(const std::string& from, const std::string& to);

}  // namespace halvex
