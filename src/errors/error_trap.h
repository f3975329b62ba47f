// The one error trap: every failure of a file, directory or printer step
// and every validation error comes here with its number.
#pragma once

#include <string>
#include <vector>

namespace halvex {

// The program's error numbers.
enum ErrorCode : int {
    errorOverflow = 6,
    errorDeviceTimeout = 24,
    errorOutOfPaper = 27,
    errorBadFileNumber = 52,
    errorFileNotFound = 53,
    errorDeviceIo = 57,
    errorDiskFull = 61,
    errorInputPastEnd = 62,
    errorBadFileName = 64,
    errorDeviceUnavailable = 68,
    errorDiskNotReady = 71,
    errorDiskMedia = 72,
    errorPathAccess = 75,
    errorPathNotFound = 76,
    errorHandicapRange = 91,
    errorHoursRange = 100,
    errorMinutesRange = 101,
    errorFinishBeforeStart = 102,
};

// Thrown by the trap when it abandons every running screen; the main loop
// catches it and carries on at its entry point.
struct RestartAtMainLoop {};

// Records the failure, sounds, reports and either returns (the failed step
// had no effect) or throws RestartAtMainLoop.
void errorTrap(int n);

// Raises one of the program's own errors: its tone, then the trap.
void raiseError(int n);

// The lines the trap shows for a failure (a box's title and lines, or the
// row-25 message), for telling it where there is no screen.
std::vector<std::string> errorReport(int n);

// Installs the trap as the platform's failure handler.
void installErrorTrap();

}  // namespace halvex
