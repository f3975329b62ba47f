// The recovery file. It is written in the race file format, so it can also
// be opened from the File menu or scored from the command line; the race
// file name the race had goes in a small file beside it.
#include "files/recovery.h"

#include <array>
#include <string>

#include "core/race_data.h"
#include "files/race_file.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "ui/geometry.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

constexpr const char* recoveryName = "recovery";
constexpr const char* recoveryNameFile = "recovery.name";
constexpr const char* cannotWriteNotice = "Recovery file cannot be written";

// What was last kept: the race file name and the race file's bytes.
std::string keptRace;
// Nothing is kept until start-up has settled what the race is (while the
// officer is still asked about an old recovery file, it must stay as it is).
bool keeping = false;
bool failureShown = false;

std::string raceSnapshot() { return raceFileName + "\n" + raceFileText(); }

// Every value the snapshot is made from, as the last check found them when
// the snapshot matched what was kept. While none has changed the snapshot
// cannot have either, so the check once a second compares these instead of
// writing out a race of 200 competitors as text. A value the race file
// comes to hold must be added here.
struct RaceValues {
    std::string fileName, name, date, officer;
    float start = 0.0f;
    Flag star = flagFalse;
    std::array<Competitor, maxCompetitors + 1> entries;
};
RaceValues checkedRace;
bool checked = false;

bool raceUnchangedSinceChecked() {
    if (!checked) return false;
    const RaceValues& r = checkedRace;
    if (r.fileName != raceFileName || r.name != raceName || r.date != raceDate || r.officer != raceOfficer ||
        r.start != startTime || r.star != starMode) {
        return false;
    }
    return r.entries == competitors;
}

// The race in memory matches what was kept.
void noteRaceChecked() {
    checkedRace.fileName = raceFileName;
    checkedRace.name = raceName;
    checkedRace.date = raceDate;
    checkedRace.officer = raceOfficer;
    checkedRace.start = startTime;
    checkedRace.star = starMode;
    checkedRace.entries = competitors;
    checked = true;
}

std::string nameFilePath() {
    std::string folder = stateFolder();
    return folder.empty() ? std::string() : folder + "/" + recoveryNameFile;
}

// The race file name the recovered race had.
std::string recoveredRaceName() {
    std::string text;
    if (!readWholeFile(nameFilePath(), text)) return "";
    std::string name = text.substr(0, text.find_first_of("\r\n"));
    return name.find('/') == std::string::npos ? name : std::string();
}

int writeRecovery() {
    std::string folder = stateFolder();
    if (folder.empty()) return 0;  // nowhere to keep it: nothing to report
    if (int failure = makeFolder(folder); failure != 0) return failure;
    // The two files cannot be replaced at once. A new name is taken away
    // before the race and put back after it, so that a failed write in
    // between never leaves a race beside another race's name (saving it
    // would then write over that race's file): the race is offered back
    // untitled instead. An unchanged name is not written again: each file
    // replaced costs a flush to the disk.
    const bool newName = recoveredRaceName() != raceFileName;
    if (newName) removeFile(nameFilePath());
    if (int failure = replaceFileQuietly(recoveryFilePath(), raceFileText()); failure != 0) return failure;
    return newName ? replaceFileQuietly(nameFilePath(), raceFileName + "\n") : 0;
}

// Row 25 tells of the failure, drawn the way the clock tick draws: the
// cursor, its visibility and the colours are put back afterwards.
void showWriteFailure() {
    int row = cursorRow();
    int column = cursorColumn();
    bool shown = screen.cursorShown;
    std::int16_t foreground = currentForeground;
    std::int16_t background = currentBackground;
    setColours(normalForeground, screenBackground);
    centreText(cannotWriteNotice, messageRow, false);
    setColours(foreground, background);
    moveCursor(row, column, shown);
}

}  // namespace

std::string recoveryFilePath() {
    std::string folder = stateFolder();
    return folder.empty() ? std::string() : folder + "/" + recoveryName + raceFileExtension;
}

void rememberRaceAsKept() {
    keptRace = raceSnapshot();
    noteRaceChecked();
    keeping = true;
}

void stopKeepingRecoveryFile() { keeping = false; }

void keepRecoveryFile() {
    if (!keeping || raceUnchangedSinceChecked()) return;
    std::string snapshot = raceSnapshot();
    if (snapshot != keptRace) {
        if (writeRecovery() != 0) {
            if (!failureShown) showWriteFailure();
            failureShown = true;
            checked = false;  // tried again at the next check
            return;
        }
        keptRace = snapshot;
        failureShown = false;
    }
    noteRaceChecked();
}

void removeRecoveryFile() {
    std::string path = recoveryFilePath();
    if (path.empty()) return;
    removeFile(path);
    removeFile(nameFilePath());
}

void offerRecovery() {
    stopKeepingRecoveryFile();
    std::string path = recoveryFilePath();
    if (path.empty() || !fileExists(path)) {
        rememberRaceAsKept();
        return;
    }
    setColours(normalForeground, screenBackground);
    clearScreen();
    showMessage("Recover race", "Halvex ended without Quit", "while a race was open.", "Load it again? <Y/N>", "");
    if (!answeredYes()) {
        // An empty race; the file stays until the first change replaces it.
        rememberRaceAsKept();
        return;
    }
    std::string name = recoveredRaceName();
    std::string savedPath = dataPath;
    dataPath = stateFolder() + "/";
    raceFileName = recoveryName;
    bool loaded = false;
    try {
        loaded = loadRace();
    } catch (...) {
        dataPath = savedPath;
        raceFileName = "";
        rememberRaceAsKept();
        throw;
    }
    dataPath = savedPath;
    raceFileName = loaded ? name : std::string();
    rememberRaceAsKept();
}

}  // namespace halvex
