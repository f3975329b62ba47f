// Windows error codes as errno values, so that the platform's callers and
// its one table of program error numbers (os_errors.cpp) serve both
// systems alike.
#pragma once

namespace halvex {

// The errno value for a Windows error code; EIO for one the table lacks.
int errnoForWindowsError(unsigned long code);
// The same for GetLastError(), set in errno as well.
int lastErrorAsErrno();

}  // namespace halvex
