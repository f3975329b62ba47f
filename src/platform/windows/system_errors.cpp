// The one table of Windows error codes.
#include "platform/windows/system_errors.h"

#include <windows.h>

#include <cerrno>

namespace halvex {

namespace {

struct WindowsErrorMapping {
    DWORD code;
    int osError;
};

// clang-format off
const WindowsErrorMapping windowsErrorTable[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOTDIR},  // a part of the path is not there
    {ERROR_BAD_NETPATH, ENOTDIR},
    {ERROR_BAD_NET_NAME, ENOTDIR},
    {ERROR_INVALID_DRIVE, ENOTDIR},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_INVALID_NAME, EINVAL},
    {ERROR_BAD_PATHNAME, EINVAL},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NO_UNICODE_TRANSLATION, EILSEQ},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},  // links that lead round in a circle
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES},  // another program has the file open
    {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_NOT_READY, EAGAIN},  // no disk in the drive: "disk not ready"
    {ERROR_DEV_NOT_EXIST, ENODEV},
    {ERROR_NOT_SUPPORTED, ENOTSUP},
    {ERROR_INVALID_FUNCTION, ENOTSUP},
    {ERROR_BUSY, EBUSY},
    {ERROR_PIPE_BUSY, EBUSY},  // a named pipe with no instance free
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_CRC, EIO},
    {ERROR_INVALID_PARAMETER, EINVAL},
};
// clang-format on

}  // namespace

int errnoForWindowsError(unsigned long code) {
    for (const auto& m : windowsErrorTable) {
        if (m.code == code) return m.osError;
    }
    return EIO;
}

int lastErrorAsErrno() {
    errno = errnoForWindowsError(GetLastError());
    return errno;
}

}  // namespace halvex
