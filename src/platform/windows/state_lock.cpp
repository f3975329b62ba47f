// Locks on the program's own files, and the state folder read and checked,
// on Windows. A lock is a byte-range lock on the first byte of its file:
// each belongs to one open handle, so two programs (or two opens in one
// program) never both hold one, and the system lets go of it when the
// handle is closed, as it is when its program ends, however it ends.
#include "platform/state_lock.h"

#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <cerrno>
#include <memory>

#include "platform/program_files.h"
#include "platform/windows/process_user.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/wide_text.h"

namespace halvex {

namespace {

HANDLE handleOf(FileLock lock) { return reinterpret_cast<HANDLE>(lock); }

// What is at an open name: 0 for a file on disk that a lock may be taken
// on, else the errno value takeLock gives.
int lockableFile(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag)) return lastErrorAsErrno();
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return ELOOP;
    if (GetFileType(file) != FILE_TYPE_DISK || (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EINVAL;
    return 0;
}

// Takes the lock without waiting: 0, or the errno value.
int lockFirstByte(HANDLE file) {
    OVERLAPPED at{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        return GetLastError() == ERROR_LOCK_VIOLATION ? EWOULDBLOCK : lastErrorAsErrno();
    }
    // A file removed between the open and the lock is no one's lock any
    // more: whoever removed it held it.
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard)) return lastErrorAsErrno();
    if (standard.DeletePending || standard.NumberOfLinks == 0) return EWOULDBLOCK;
    return 0;
}

}  // namespace

int takeLock(const std::string& path, bool mustBeNew, FileLock& lock) {
    lock = noLock;
    // A link at the name is opened itself, never followed, so nothing is
    // created or locked outside the folder. A folder opens too, to be
    // refused as anything else that is no file is. Others may open, and
    // remove, the file while it is locked, as on Linux.
    HANDLE file =
        CreateFileW(wideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, mustBeNew ? CREATE_NEW : OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return lastErrorAsErrno();
    int failure = lockableFile(file);
    if (failure == 0) failure = lockFirstByte(file);
    if (failure != 0) {
        CloseHandle(file);
        return failure;
    }
    lock = reinterpret_cast<FileLock>(file);
    return 0;
}

void releaseLock(FileLock lock) {
    if (lock != noLock) CloseHandle(handleOf(lock));
}

// Only the owner is looked at: a folder this user made in its own
// %LOCALAPPDATA% (makeFolder makes it the user's) takes the access of that
// folder, which others have none of.
bool folderIsPrivate(const std::string& folder) {
    const std::wstring name = wideText(folder);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return false;
    }
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const auto user = tokenUser();
    const bool own = owner != nullptr && user && EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid);
    LocalFree(descriptor);
    return own;
}

std::vector<std::string> namesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(wideText(pathIn(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = utf8Text(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// FILETIME counts tenths of a microsecond from 1601.
double modifiedAt(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExW(wideText(path).c_str(), GetFileExInfoStandard, &info)) return -1.0;
    const unsigned long long ticks = (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                     info.ftLastWriteTime.dwLowDateTime;
    constexpr long long ticksFrom1601To1970 = 116444736000000000;
    return static_cast<double>(static_cast<long long>(ticks) - ticksFrom1601To1970) / 1e7;
}

int renameFile(const std::string& from, const std::string& to) {
    return MoveFileExW(wideText(from).c_str(), wideText(to).c_str(), MOVEFILE_REPLACE_EXISTING) ? 0
                                                                                                : lastErrorAsErrno();
}

}  // namespace halvex
