// The error trap and its messages. Each number has one row in the table
// below: what it is recorded as, what the user sees, and how the program
// goes on.
#include "errors/error_trap.h"

#include <string>

#include "core/race_data.h"
#include "core/time_values.h"
#include "platform/platform.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

enum class Report { Box, RowMessage, Nothing };
enum class Then { Continue, Restart, RestartWithFileMenu };

struct TrapEntry {
    ErrorCode number;
    ErrorCode recordedAs;
    Report report;
    const char* title;
    const char* lines[4];  // a row message uses the first line only
    Then then;
};

const TrapEntry trapTable[] = {
    {errorDeviceTimeout, errorDeviceTimeout, Report::Box, "Printer",
     {"Printer is not ready.   ", "Check printer is online", "Press any key to continue", ""},
     Then::Continue},
    {errorOutOfPaper, errorDeviceTimeout, Report::Box, "Printer",
     {"Printer is out of paper.   ", "Check paper & printer is online", "Press any key to continue", ""},
     Then::Continue},
    {errorFileNotFound, errorFileNotFound, Report::Nothing, "", {"", "", "", ""}, Then::Continue},
    {errorBadFileNumber, errorPathAccess, Report::Box, "Disk Error", {"Disk error    ", "Press any key", "", ""},
     Then::Continue},
    {errorDeviceIo, errorPathAccess, Report::Box, "Disk Error", {"Disk error    ", "Press any key", "", ""},
     Then::Continue},
    {errorDeviceUnavailable, errorPathAccess, Report::Box, "Disk Error", {"Disk error    ", "Press any key", "", ""},
     Then::Continue},
    {errorDiskMedia, errorPathAccess, Report::Box, "Disk Error", {"Disk error    ", "Press any key", "", ""},
     Then::Continue},
    {errorPathAccess, errorPathAccess, Report::Box, "Disk Error", {"Disk error    ", "Press any key", "", ""},
     Then::Continue},
    {errorBadFileName, errorBadFileName, Report::Box, "Disk Error", {"Invalid file name", "Press any key", "", ""},
     Then::Continue},
    // The first line of 71 is built from dataPath when it is shown.
    {errorDiskNotReady, errorPathAccess, Report::Box, "Disk Error",
     {" is not accessible   ", "The device is not ready", "Press any key", ""},
     Then::Continue},
    {errorPathNotFound, errorPathNotFound, Report::Box, "Invalid Path", {"Invalid path     ", "Press any key", "", ""},
     Then::Continue},
    {errorDiskFull, errorDiskFull, Report::Box, "Disk Full", {"This disk is full.", "Error Saving", "Press any key", ""},
     Then::RestartWithFileMenu},
    {errorInputPastEnd, errorInputPastEnd, Report::Box, "Load Race",
     {"The file you tried to load is not ", "a valid race results file or is", "corrupt. Press any key.", ""},
     Then::RestartWithFileMenu},
    {errorHandicapRange, errorHandicapRange, Report::RowMessage, "",
     {"Error: Please enter a number between 600 and 1800", "", "", ""},
     Then::Continue},
    {errorHoursRange, errorHoursRange, Report::RowMessage, "",
     {"Error: Please enter a number between 0 and 23", "", "", ""},
     Then::Continue},
    {errorMinutesRange, errorMinutesRange, Report::RowMessage, "",
     {"Error: Please enter a number between 0 and 59", "", "", ""},
     Then::Continue},
    // The message of 102 carries the start time; it is built when shown.
    {errorFinishBeforeStart, errorFinishBeforeStart, Report::RowMessage, "",
     {"Error: Finishing time is before start time (", "", "", ""},
     Then::Continue},
};

const TrapEntry* findEntry(int n) {
    for (const auto& entry : trapTable) {
        if (entry.number == n) return &entry;
    }
    return nullptr;
}

void restart(bool withFileMenu) {
    closeChannel();
    clearErrorState();
    if (withFileMenu) reopenFileMenu = flagTrue;
    throw RestartAtMainLoop{};
}

void reportUnlisted(int n) {
    tone(400, 2);
    showMessage("Error", "Error no: " + std::string(" ") + std::to_string(n), "", "Press any key", "");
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
        std::string first = entry->lines[0];
        if (n == errorDiskNotReady) first = dataPath + first;
        showMessage(entry->title, first, entry->lines[1], entry->lines[2], entry->lines[3]);
        pause();
    } else if (entry->report == Report::RowMessage) {
        std::string message = entry->lines[0];
        if (n == errorFinishBeforeStart) message += formatTime(startTime) + ")!";
        centreText(message, messageRow, true);
    }
    if (entry->then != Then::Continue) restart(entry->then == Then::RestartWithFileMenu);
}

std::vector<std::string> errorReport(int n) {
    const TrapEntry* entry = findEntry(n);
    if (entry == nullptr) return {"Error", "Error no: " + std::string(" ") + std::to_string(n), "", "Press any key"};
    std::vector<std::string> lines;
    if (entry->report == Report::Box) lines.push_back(entry->title);
    for (const char* line : entry->lines) lines.emplace_back(line);
    if (n == errorDiskNotReady) lines[1] = dataPath + lines[1];
    if (n == errorFinishBeforeStart) lines[0] += formatTime(startTime) + ")!";
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void installErrorTrap() { installErrorHandler(errorTrap); }

bool trapHasRow(int n) { return findEntry(n) != nullptr; }

}  // namespace halvex
