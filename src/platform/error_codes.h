// The program's error numbers: every failure the platform reports and every
// validation error the program raises has its number here, and the error
// trap gives each its report.
#pragma once

namespace halvex {

enum ErrorCode : int {
    errorOverflow = 6,        // a number too large for its field
    errorDeviceTimeout = 24,  // the printer did not answer
    errorOutOfPaper = 27,
    errorBadFileNumber = 52,  // a step on a channel that is not open for it
    errorFileNotFound = 53,
    errorFileAlreadyOpen = 55,
    errorDeviceIo = 57,
    errorDiskFull = 61,
    errorInputPastEnd = 62,
    errorBadFileName = 64,
    errorTooManyFiles = 67,
    errorDeviceUnavailable = 68,
    errorDiskNotReady = 71,
    errorDiskMedia = 72,
    errorPathAccess = 75,
    errorPathNotFound = 76,
    errorHandicapRange = 91,  // the program's own: handicap outside 600 to 1800
    errorHoursRange = 100,    // hours outside 0 to 23
    errorMinutesRange = 101,  // minutes or seconds outside 0 to 59
    errorFinishBeforeStart = 102,
    errorFleetNotStarted = 103,  // a finish for a boat whose fleet has no start
};

}  // namespace halvex
