// Failures of the race-file channel made to happen on purpose, so that tests
// can show what the user sees when a disk fills or refuses a file without
// needing a full or read-only disk.
#pragma once

namespace halvex {

// Every open of the channel fails with this errno value (0: opens work).
void failChannelOpens(int osError);
// Writes fail with this errno value once afterBytes bytes of one file have
// been written (osError 0: writes work).
void failChannelWrites(int osError, long afterBytes);
void clearChannelFaults();

}  // namespace halvex
