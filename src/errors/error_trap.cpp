// The error trap and its messages. Each number has one row in the table
// below: what it is recorded as, what the user sees, and how the program
// goes on.
#include "errors/error_trap.h"

#include <string>
#include <utility>

#include "core/race_data.h"
#include "core/time_values.h"
#include "errors/notice.h"
#include "platform/platform.h"
#include "ui/fields.h"
#include "ui/screen.h"

namespace halvex {

namespace {

enum class Report { Box, RowMessage, Nothing };
enum class Then { Continue, Restart, RestartWithFileMenu };

struct TrapEntry {
    ErrorCode number;
    ErrorCode recordedAs;
    Report report;
    Notice notice;  // a row message is the notice's first line
    Then then;
};

const Notice diskError = {"Disk Error", {"Disk error    "}, {anyKey, 2}};

Notice rowMessage(std::string line) { return {"", {std::move(line)}, {}}; }

// clang-format off
const TrapEntry trapTable[] = {
    {errorDeviceTimeout, errorDeviceTimeout, Report::Box,
     {"Printer", {"Printer is not ready.   ", "Check printer is online"}, {anyKeyToContinue, 3}}, Then::Continue},
    {errorOutOfPaper, errorDeviceTimeout, Report::Box,
     {"Printer", {"Printer is out of paper.   ", "Check paper & printer is online"}, {anyKeyToContinue, 3}},
     Then::Continue},
    {errorFileNotFound, errorFileNotFound, Report::Nothing, {}, Then::Continue},
    {errorBadFileNumber, errorPathAccess, Report::Box, diskError, Then::Continue},
    {errorDeviceIo, errorPathAccess, Report::Box, diskError, Then::Continue},
    {errorDeviceUnavailable, errorPathAccess, Report::Box, diskError, Then::Continue},
    {errorDiskMedia, errorPathAccess, Report::Box, diskError, Then::Continue},
    {errorPathAccess, errorPathAccess, Report::Box, diskError, Then::Continue},
    {errorBadFileName, errorBadFileName, Report::Box, {"Disk Error", {"Invalid file name"}, {anyKey, 2}},
     Then::Continue},
    // The first line of 71 starts with dataPath when it is told.
    {errorDiskNotReady, errorPathAccess, Report::Box,
     {"Disk Error", {" is not accessible   ", "The device is not ready"}, {anyKey, 3}}, Then::Continue},
    {errorPathNotFound, errorPathNotFound, Report::Box, {"Invalid Path", {"Invalid path     "}, {anyKey, 2}},
     Then::Continue},
    {errorDiskFull, errorDiskFull, Report::Box, {"Disk Full", {"This disk is full.", "Error Saving"}, {anyKey, 3}},
     Then::RestartWithFileMenu},
    {errorInputPastEnd, errorInputPastEnd, Report::Box,
     {"Load Race", {"The file you tried to load is not ", "a valid race results file or is", "corrupt."},
      {anyKeySentence, 3}},
     Then::RestartWithFileMenu},
    {errorHandicapRange, errorHandicapRange, Report::RowMessage,
     rowMessage("Error: Please enter a number between " + std::to_string(lowestHandicap) + " and " +
                std::to_string(highestHandicap)),
     Then::Continue},
    {errorHoursRange, errorHoursRange, Report::RowMessage,
     rowMessage("Error: Please enter a number between 0 and 23"), Then::Continue},
    {errorMinutesRange, errorMinutesRange, Report::RowMessage,
     rowMessage("Error: Please enter a number between 0 and 59"), Then::Continue},
    // The message of 102 ends with the start of the boat's fleet, the race's
    // start when it has one fleet; it is finished when told.
    {errorFinishBeforeStart, errorFinishBeforeStart, Report::RowMessage,
     rowMessage("Error: Finishing time is before start time ("), Then::Continue},
    // The message of 103 names the fleet and is finished when told.
    {errorFleetNotStarted, errorFleetNotStarted, Report::RowMessage, rowMessage("Error: "), Then::Continue},
};
// clang-format on

const TrapEntry* findEntry(int n) {
    for (const auto& entry : trapTable) {
        if (entry.number == n) return &entry;
    }
    return nullptr;
}

// The fleet whose boat's finish is refused: the start and the name its
// messages show.
int refusedFleet = 1;

// "Fleet Junior", or "Fleet 3" for a fleet without a name of its own.
std::string fleetWords(int fleet) {
    return fleets[fleet].name.blank() ? fleetName(fleet) : "Fleet " + fleetName(fleet);
}

// What the user is told of the failure, with the data path, the start time
// or the fleet where the message names them. Any number without a row of
// its own shows just the number.
Notice noticeOf(int n) {
    const TrapEntry* entry = findEntry(n);
    if (entry == nullptr) return {"Error", {"Error no: " + std::string(" ") + std::to_string(n)}, {anyKey, 3}};
    Notice notice = entry->notice;
    // The path and the fleet are shown as every listing shows a name,
    // control characters as "?".
    if (n == errorDiskNotReady) notice.message[0] = printableText(dataPath) + notice.message[0];
    if (n == errorFinishBeforeStart) notice.message[0] += formatTime(fleets[refusedFleet].startTime) + ")!";
    if (n == errorFleetNotStarted) notice.message[0] += printableText(fleetWords(refusedFleet)) + " has not started";
    return notice;
}

void restart(bool withFileMenu) {
    closeChannel();
    clearErrorState();
    if (withFileMenu) reopenFileMenu = flagTrue;
    throw RestartAtMainLoop{};
}

void reportUnlisted(int n) {
    tone(400, 2);
    showNotice(noticeOf(n));
    pause();
    restart(false);
}

}  // namespace

void errorTrap(int n) {
    errorFlag = flagTrue;
    errorNumber = static_cast<std::int16_t>(n);
    if (n != errorFileNotFound) tone(400, 2);
    const TrapEntry* entry = findEntry(n);
    if (entry == nullptr) {
        reportUnlisted(n);
        return;
    }
    errorNumber = static_cast<std::int16_t>(entry->recordedAs);
    if (entry->report == Report::Box) {
        showNotice(noticeOf(n));
        pause();
    } else if (entry->report == Report::RowMessage) {
        centreText(noticeOf(n).message[0], messageRow, true);
    }
    if (entry->then != Then::Continue) restart(entry->then == Then::RestartWithFileMenu);
}

std::vector<std::string> errorReport(int n) { return noticeText(noticeOf(n)); }

void refuseFinish(int n, int fleet) {
    refusedFleet = fleet;
    raiseError(n);
    refusedFleet = 1;
}

void installErrorTrap() { installErrorHandler(errorTrap); }

bool trapHasRow(int n) { return findEntry(n) != nullptr; }

}  // namespace halvex
