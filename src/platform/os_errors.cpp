// Operating-system failures as the program's error numbers. This table is
// the only place where errno values are interpreted.
#include <cerrno>

#include "platform/error_codes.h"
#include "platform/platform.h"

namespace halvex {

namespace {

struct ErrnoMapping {
    int osError;
    ErrorCode errorNumber;
};

// clang-format off
const ErrnoMapping errnoTable[] = {
    {ENOENT, errorFileNotFound},
    {ENOTDIR, errorPathNotFound},  // a part of the path is not a directory
    {ELOOP, errorPathNotFound},
    {ENAMETOOLONG, errorBadFileName},
    {EINVAL, errorBadFileName},
    {EILSEQ, errorBadFileName},
    {EACCES, errorPathAccess},
    {EPERM, errorPathAccess},
    {EROFS, errorPathAccess},
    {EISDIR, errorPathAccess},
    {ETXTBSY, errorPathAccess},
    {EEXIST, errorPathAccess},
    {ENOSPC, errorDiskFull},
#ifdef EDQUOT
    {EDQUOT, errorDiskFull},
#endif
    {EFBIG, errorDiskFull},
    {EIO, errorDeviceIo},
    {ENXIO, errorDeviceUnavailable},
    {ENODEV, errorDeviceUnavailable},
    {EBUSY, errorDeviceUnavailable},
#ifdef ENOMEDIUM
    {ENOMEDIUM, errorDiskNotReady},
#endif
    {EAGAIN, errorDiskNotReady},
    {EPIPE, errorDeviceIo},  // the reader went away
    {EMFILE, errorTooManyFiles},  // too many files: the trap's general case
    {ENFILE, errorTooManyFiles},
};
// clang-format on

}  // namespace

int errorNumberForErrno(int osError) {
    for (const auto& m : errnoTable) {
        if (m.osError == osError) return m.errorNumber;
    }
    return errorDeviceIo;  // anything else is reported as a device error
}

}  // namespace halvex
