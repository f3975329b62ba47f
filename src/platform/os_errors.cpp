// Operating-system failures as the program's error numbers. This table is
// the only place where errno values are interpreted.
#include <cerrno>

#include "platform/platform.h"

namespace halvex {

namespace {

struct ErrnoMapping {
    int osError;
    int errorNumber;
};

const ErrnoMapping errnoTable[] = {
    {ENOENT, 53},        // file not found
    {ENOTDIR, 76},       // a part of the path is not a directory
    {ELOOP, 76},         // path not found
    {ENAMETOOLONG, 64},  // bad file name
    {EINVAL, 64},
    {EILSEQ, 64},
    {EACCES, 75},  // path or file access error
    {EPERM, 75},
    {EROFS, 75},
    {EISDIR, 75},
    {ETXTBSY, 75},
    {EEXIST, 75},
    {ENOSPC, 61},  // disk full
    {EDQUOT, 61},
    {EFBIG, 61},
    {EIO, 57},  // device input/output error
    {ENXIO, 68},  // device unavailable
    {ENODEV, 68},
    {EBUSY, 68},
    {ENOMEDIUM, 71},  // disk not ready
    {EAGAIN, 71},
    {EMFILE, 67},  // too many files: the trap's general case
    {ENFILE, 67},
};

}  // namespace

int errorNumberForErrno(int osError) {
    for (const auto& m : errnoTable) {
        if (m.osError == osError) return m.errorNumber;
    }
    return 57;  // anything else is reported as a device error
}

}  // namespace halvex
