// Directories of race files on Windows: whether one can be entered, its
// regular files, its full name and the room left on its disk.
#include <windows.h>

#include <cerrno>

#include "platform/directory.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/wide_text.h"

namespace halvex {

// A folder is entered when it can be opened to pass through.
void changeDirectory(const std::string& directory) {
    const std::wstring name = wideText(directory);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return reportFailure(directoryError(lastErrorAsErrno()));
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return reportFailure(76);
    HANDLE folder = CreateFileW(name.c_str(), FILE_TRAVERSE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return reportFailure(directoryError(lastErrorAsErrno()));
    CloseHandle(folder);
}

// A share's root needs its final separator ("\\server\share\").
long long freeSpace(const std::string& directory) {
    if (directory.empty()) return -1;
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(wideText(pathIn(directory, "")).c_str(), &available, nullptr, nullptr)) return -1;
    return static_cast<long long>(available.QuadPart);
}

// Links to files count as the files do; folders and devices do not.
int regularFilesIn(const std::string& directory, std::vector<std::string>& names) {
    names.clear();
    if (directory.empty()) return ENOENT;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(wideText(pathIn(directory, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // A drive's root holds no "." or "..": with no file either, nothing
        // is found in a folder that is there.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return 0;
        const int failure = lastErrorAsErrno();
        // A file where the folder should be is told as on Linux, whatever
        // the search said of it (Wine: an invalid name).
        const DWORD attributes = GetFileAttributesW(wideText(directory).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
        return failure;
    }
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0) {
            names.push_back(utf8Text(found.cFileName));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return 0;
}

// Without a final separator, as on Linux, but for a drive's root ("C:\").
std::string fullPathOf(const std::string& directory) {
    const std::wstring name = wideText(directory);
    std::wstring full = systemText(
        [&name](wchar_t* buffer, DWORD room) { return GetFullPathNameW(name.c_str(), room, buffer, nullptr); });
    if (full.empty()) return directory;
    if (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    return utf8Text(full);
}

}  // namespace halvex
