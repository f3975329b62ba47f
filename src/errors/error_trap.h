// The one error trap: every failure of a file, directory or printer step
// and every validation error comes here with its number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/error_codes.h"

namespace halvex {

// Thrown by the trap when it abandons every running screen; the main loop
// catches it and carries on at its entry point.
struct RestartAtMainLoop {};

// Records the failure, sounds, reports and either returns (the failed step
// had no effect) or throws RestartAtMainLoop.
void errorTrap(int n);

// What the trap tells of a failure (a box's title and message, or the row-25
// message), without the key prompt: for telling it where there is no screen.
std::vector<std::string> errorReport(int n);

// True when the trap has a report of its own for the number; any other
// number takes the general case ("Error no:" and a restart).
bool trapHasRow(int n);

// Numbers the platform may report that go to the general case on purpose:
// nothing better can be said of them than their number.
constexpr ErrorCode generalCaseErrors[] = {errorOverflow, errorFileAlreadyOpen, errorTooManyFiles};

// Raises n, a refusal of a finish for a boat of the fleet, whose message
// names that fleet (errorFleetNotStarted) or shows its start
// (errorFinishBeforeStart). Raised plainly, they speak of the first fleet.
void refuseFinish(int n, int fleet);

// Installs the trap as the platform's failure handler.
void installErrorTrap();

}  // namespace halvex
