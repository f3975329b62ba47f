// The program's own files on Windows: the working and executable
// directories, the state folder, the one writer's steps (a new file beside
// the one it replaces, flushed and moved over it) and files read with care.
#include "platform/program_files.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "platform/channel_faults.h"
#include "platform/windows/process_user.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/wide_text.h"

namespace halvex {

namespace {

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle fileHandleOf(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

bool isSeparator(wchar_t ch) { return ch == L'\\' || ch == L'/'; }

// The attributes of what is at the name, the name itself when it is a link;
// none when nothing is there.
bool attributesAt(const std::string& path, DWORD& attributes) {
    attributes = GetFileAttributesW(wideText(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::string workingDirectory() {
    const std::wstring folder =
        systemText([](wchar_t* buffer, DWORD room) { return GetCurrentDirectoryW(room, buffer); });
    return folder.empty() ? "." : utf8Text(folder);
}

std::string executableDirectory() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return "";
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);  // cut short: tried again with more room
    }
    const std::size_t slash = buffer.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return "";
    // "C:\" keeps its separator: "C:" alone is the current folder on C.
    const bool root = slash == 0 || buffer[slash - 1] == L':';
    return utf8Text(std::wstring_view(buffer).substr(0, root ? slash + 1 : slash));
}

long currentProcessId() { return static_cast<long>(GetCurrentProcessId()); }

// A process of another user still answers, with ERROR_ACCESS_DENIED; one
// whose handle someone still holds answers with its exit code.
bool processHasEnded(long processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    const bool ended = GetExitCodeProcess(process, &exitCode) && exitCode != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

void closeFile(FileHandle file) {
    if (file != noFileHandle) CloseHandle(handleOf(file));
}

bool fileExists(const std::string& path) {
    DWORD attributes = 0;
    return attributesAt(path, attributes) && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

namespace {

// Returns 0, or the errno value of the failed write.
int writeAll(FileHandle file, std::string_view contents) {
    while (!contents.empty()) {
        if (int fault = fileStepFault(); fault != 0) return fault;
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handleOf(file), contents.data(), size, &written, nullptr)) return lastErrorAsErrno();
        contents.remove_prefix(written);
    }
    return 0;
}

}  // namespace

// The Linux writer syncs the folder after the rename, so that the new name
// lasts through a power cut as the bytes do. MOVEFILE_WRITE_THROUGH has
// done that here before the move returns: the step stays, with nothing left
// to do, so that a file is written in the same counted steps on both
// systems.
int syncFolder(const std::string&) { return fileStepFault(); }

int completeNewFile(FileReplacement& file, int failure) {
    if (failure == 0) failure = fileStepFault();
    if (failure == 0 && !FlushFileBuffers(handleOf(file.handle))) failure = lastErrorAsErrno();
    int closeFailure = CloseHandle(handleOf(file.handle)) ? 0 : lastErrorAsErrno();
    file.handle = noFileHandle;
    if (int fault = fileStepFault(); fault != 0) closeFailure = fault;
    return failure != 0 ? failure : closeFailure;
}

int startReplacement(FileReplacement& file, const std::string& path) {
    file = FileReplacement{path, "", noFileHandle};
    if (int fault = fileStepFault(); fault != 0) return fault;
    // A name already taken is never opened: another is tried. Others may
    // read the file meanwhile, but not write it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryName(path);
        HANDLE handle = CreateFileW(wideText(temporary).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.temporary = temporary;
            file.handle = fileHandleOf(handle);
            return 0;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return errnoForWindowsError(error);
    }
    return EEXIST;
}

int writeReplacement(FileReplacement& file, std::string_view text) { return writeAll(file.handle, text); }

// Moves the complete temporary file over the file it replaces: 0, or the
// errno value of the failure.
int moveOver(const FileReplacement& file) {
    if (int fault = fileStepFault(); fault != 0) return fault;
    if (!MoveFileExW(wideText(file.temporary).c_str(), wideText(file.path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return lastErrorAsErrno();
    }
    return 0;
}

// Gives the complete temporary file the new name only when no file has it:
// a move without MOVEFILE_REPLACE_EXISTING refuses a name that is taken,
// by a file or a link alike, in one step. The Linux side takes the name
// with a hard link, and where the file system has none (a FAT memory
// stick) with a rename that never replaces; the step's refusal of that
// kind is got past here the same way, by the move.
int takeNewName(FileReplacement& file) {
    const int failure = fileStepFault();
    if (failure != 0 && failure != EPERM && failure != ENOTSUP && failure != ENOSYS) return failure;
    if (!MoveFileExW(wideText(file.temporary).c_str(), wideText(file.path).c_str(), MOVEFILE_WRITE_THROUGH)) {
        return lastErrorAsErrno();
    }
    file.temporary.clear();
    return 0;
}

int openFailure(int osError, const std::string& path) {
    if (osError != ENOENT) return osError;
    DWORD attributes = 0;
    return attributesAt(folderToOpen(path), attributes) ? ENOENT : ENOTDIR;
}

// A folder opens too (FILE_FLAG_BACKUP_SEMANTICS), so that isFolder can
// tell it. Others may go on writing, renaming or removing the file while it
// is open, as on Linux.
FileHandle openToRead(const std::string& path) {
    HANDLE handle =
        CreateFileW(wideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        lastErrorAsErrno();
        return noFileHandle;
    }
    return fileHandleOf(handle);
}

bool isFolder(FileHandle file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileType(handleOf(file)) == FILE_TYPE_DISK && GetFileInformationByHandle(handleOf(file), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileRead readOpenFile(FileHandle file, std::string& bytes) {
    bytes.clear();
    const HANDLE handle = handleOf(file);
    // A console (CON), NUL, a pipe or a folder is no file of the program's.
    SetLastError(NO_ERROR);
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
        lastErrorAsErrno();
        return FileRead::failed;
    }
    if (type != FILE_TYPE_DISK) return FileRead::refused;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        lastErrorAsErrno();
        return FileRead::failed;
    }
    const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || size > largestFileRead) return FileRead::refused;
    bytes.reserve(static_cast<std::size_t>(size));
    // A file may grow while it is read: no more than a chunk past the limit
    // is read.
    char chunk[16384];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
            lastErrorAsErrno();
            bytes.clear();
            return FileRead::failed;
        }
        if (got == 0) return FileRead::whole;
        bytes.append(chunk, got);
        if (bytes.size() > largestFileRead) {
            bytes.clear();
            return FileRead::refused;
        }
    }
}

namespace {

// "C:\..." or "\\server\share...": a folder that does not hang on the
// current folder or the current drive.
bool isAbsolute(std::wstring_view path) {
    const bool drive = path.size() >= 3 &&
                       ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
                       path[1] == L':' && isSeparator(path[2]);
    const bool unc = path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2]);
    return drive || unc;
}

// How much of a path names the disk rather than a folder on it: "C:\",
// "C:" or "\\server\share\" (with "\\?\" before either); 0 for a path
// from the current folder or the current drive's root.
std::size_t rootLength(std::wstring_view path) {
    const bool longForm = path.starts_with(L"\\\\?\\");
    std::size_t server = 0;
    if (longForm && path.substr(4).starts_with(L"UNC\\")) {
        server = 8;
    } else if (!longForm && path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        server = 2;
    }
    if (server == 0) {
        const std::size_t start = longForm ? 4 : 0;
        const std::wstring_view rest = path.substr(start);
        if (rest.size() < 2 || rest[1] != L':') return start;
        return start + (rest.size() >= 3 && isSeparator(rest[2]) ? 3 : 2);
    }
    // The server's name and the share's, each with the separator after it.
    std::size_t at = server;
    for (int part = 0; part < 2 && at < path.size(); ++part) {
        while (at < path.size() && !isSeparator(path[at])) ++at;
        if (at < path.size()) ++at;
    }
    return at;
}

}  // namespace

std::string stateFolder() {
    const std::wstring base = environmentValue(L"LOCALAPPDATA");
    if (!isAbsolute(base)) return "";
    return pathIn(utf8Text(base), "halvex");
}

// The folders are made this user's, as folderIsPrivate asks, even by an
// elevated administrator, whose token makes the Administrators group the
// owner of what it creates: else a folder made once with "Run as
// administrator" would never be private to the user again. Their access
// is inherited from the folder they are made in: the user's own in
// %LOCALAPPDATA%.
int makeFolder(const std::string& folder) {
    if (folder.empty()) return ENOENT;
    const auto user = tokenUser();
    SECURITY_DESCRIPTOR descriptor{};
    SECURITY_ATTRIBUTES ownedByUser{sizeof ownedByUser, &descriptor, FALSE};
    const bool owned =
        user && InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
        SetSecurityDescriptorOwner(&descriptor, reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid, FALSE);
    const std::wstring wide = wideText(folder);
    for (std::size_t end = rootLength(wide); end <= wide.size(); ++end) {
        if (end != wide.size() && !isSeparator(wide[end])) continue;
        if (end == 0 || isSeparator(wide[end - 1])) continue;  // no part ends here
        const std::wstring part = wide.substr(0, end);
        if (!CreateDirectoryW(part.c_str(), owned ? &ownedByUser : nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return lastErrorAsErrno();
        }
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastErrorAsErrno();
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

void removeFile(const std::string& path) { DeleteFileW(wideText(path).c_str()); }

// Windows finds a name in any letter case already.
std::string existingSpelling(const std::string& path) { return path; }

int writableName(const std::string& path) {
    // The name itself is looked at, not what a link there points to: the
    // link is replaced, as any file at the name is.
    DWORD attributes = 0;
    if (!attributesAt(path, attributes)) return 0;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
    return 0;
}

}  // namespace halvex
