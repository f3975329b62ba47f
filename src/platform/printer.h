// The printer: printouts go to the user's default print queue through the
// CUPS client `lp`, or, when the environment variable HALVEX_PRINTER names
// a device or a file, straight there.
#pragma once

#include <string_view>

#include "platform/termination.h"

namespace halvex {

// Sends one piece of a printout. Returns 0, or the program error number of
// the failure: 24 when the printer is not there or not ready, 27 when the
// device reports that it is out of paper.
//
// The first piece of a printout is the probe: it finds the printer (opens
// the device, or checks that `lp` exists and that a default queue is set)
// and fails when there is none. A piece holding the form feed ends the
// printout: the device is closed, or the whole printout goes to `lp` as one
// job, as UTF-8. A device or file gets the program's bytes unchanged, piece
// by piece as they come; a file is appended to.
int printerJobWrite(std::string_view text, EndAsked endAsked = nullptr);

// Drops a printout that was begun and never ended.
void printerJobCancel();

// How long, in seconds, the printer may keep the program waiting before the
// printout counts as failed (24) and a print-system command that has not
// finished is ended. When endAsked says the program is asked to end during
// such a wait, the printout is dropped and printerJobWrite throws
// TerminationRequested.
struct PrinterTimeLimits {
    double queueTakesJob = 30;  // lp, to take the printout
    double queueProbe = 5;      // lpstat, to name the default queue
    double deviceWrite = 30;    // a device or a pipe, to take the next bytes
};
extern PrinterTimeLimits printerTimeLimits;

}  // namespace halvex
