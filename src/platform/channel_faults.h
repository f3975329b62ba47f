// Failures of the program's file steps made to happen on purpose, so that
// tests can show what the user sees, and what stays on disk, when a disk
// fills or refuses a file, without needing a full or read-only disk.
#pragma once

namespace halvex {

// Every open of the race-file channel, for reading or writing, fails with
// this errno value (0: opens work).
void failChannelOpens(int osError);

// The steps that write a file are counted: each open of the new file,
// write, fsync, close, rename and sync of the folder, in the one writer
// (program_files.h) through which the race-file channel and every other
// file the program writes go. From this call on, the
// n-th step fails with osError (n 0: none fails, the steps are only
// counted). Only that one step fails; the ones after it work.
void failFileStep(long n, int osError);
// The steps taken since failFileStep or clearChannelFaults.
long fileStepsTaken();
void clearChannelFaults();

// Called by the writers before each step: 0, or the errno value with which
// the step is to fail.
int fileStepFault();

}  // namespace halvex
