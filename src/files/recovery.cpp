// The recovery file. It is written in the race file format, so it can also
// be opened from the File menu or scored from the command line; the race
// file name the race had goes in a small file beside it, and beside both a
// lock file is held by the program the race belongs to for as long as that
// program runs. Two programs started with one state folder so keep a file
// each, and a start-up offers only the files whose program has ended.
// The finish line's waiting finishes follow the race in the same file,
// after the DOS end-of-file mark: every reader of race files stops there,
// and one file written whole never holds a finish both named and waiting.
#include "files/recovery.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "files/race_file.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "platform/state_lock.h"
#include "ui/geometry.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// The files of one recovery file share a stem: the race (stem.HVX), the race
// file name it had (stem.name) and the lock (stem.lock). A program's own stem
// is "rec-" and four letters or digits drawn at random: a name of 8
// characters at most can still be typed into the File menu's name field.
// "recovery" is the one stem of earlier versions, offered like the rest.
constexpr const char* ownStemStart = "rec-";
constexpr std::size_t ownStemLetters = 4;
constexpr const char* stemLetters = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr const char* earlierStem = "recovery";
constexpr const char* nameExtension = ".name";
constexpr const char* lockExtension = ".lock";
constexpr const char* cannotWriteNotice = "Recovery file cannot be written";
// The widest race name the question shows: the width of its first line.
constexpr std::size_t questionWidth = 25;

// What was last kept: the race file name and the recovery file's text.
std::string keptName;
std::string keptText;
// Nothing is kept until start-up has settled what the race is (while the
// officer is still asked about an old recovery file, it must stay as it is).
bool keeping = false;
bool failureShown = false;

// This program's stem: drawn when first needed, and drawn again only when
// another program's files turn out to have it.
std::string ownStem;
// The folder the locks below are held in. A test that names another state
// folder starts afresh there.
std::string heldFolder;
// This program's own lock, taken before its own file is first written.
FileLock ownLock = noLock;
// The race file name this program's own name file holds ("" when there is
// none), read from the file only when not known: after the lock is taken
// or a left race made this program's own, and after a failed write.
std::optional<std::string> ownNameHeld;

// A recovery file left by a program that has ended, with its lock, held by
// this program while it asks about it.
struct LeftRace {
    std::string stem;
    FileLock lock = noLock;
    double keptAt = 0.0;
};
// Offered at start-up and declined: each stays, and no other program offers
// it meanwhile, until this program's own file first holds a race; then the
// officer's new race has taken its place and it goes.
std::vector<LeftRace> declinedRaces;

// After the end-of-file mark: this head line, then each waiting finish's
// seconds since midnight on a line of its own, oldest first.
constexpr const char* waitingHead = "Halvex finishes not yet named";
constexpr const char* waitingLineEnd = "\r\n";

std::string waitingSection() {
    if (waitingFinishes.empty()) return "";
    std::string text = std::string(1, dosEndOfFile) + waitingHead + waitingLineEnd;
    for (std::int32_t time : waitingFinishes) text += std::to_string(time) + waitingLineEnd;
    return text;
}

// The waiting finishes a recovery file holds; none when it has no section.
// A line that is no time of day is passed over.
std::vector<std::int32_t> waitingFinishesIn(const std::string& bytes) {
    std::vector<std::int32_t> times;
    const std::string head = std::string(1, dosEndOfFile) + waitingHead;
    const std::size_t at = bytes.find(head);
    if (at == std::string::npos) return times;
    for (const std::string& line : splitLines(std::string_view(bytes).substr(at + head.size()))) {
        const std::string digits = trimBlanks(line);
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const int time = std::stoi(digits);
        if (time > 0 && time < 24 * 3600) times.push_back(time);
    }
    return times;
}

// Every value the kept name and text are made from, as the last check found
// them when they matched what was kept. While none has changed the text
// cannot have either, so the check once a second compares these instead of
// writing out a race of 200 competitors as text. A value the race file
// comes to hold must be added here.
struct RaceValues {
    std::string fileName, name, date, officer;
    std::array<Fleet, maxFleets + 1> fleetsKept;
    std::int16_t fleetsCounted = 0;
    RaceSetUp setUp;
    Flag star = flagFalse;
    std::array<Competitor, maxCompetitors + 1> entries;
    std::vector<std::int32_t> waiting;
};
RaceValues checkedRace;
bool checked = false;

bool raceUnchangedSinceChecked() {
    if (!checked) return false;
    const RaceValues& r = checkedRace;
    if (r.fileName != raceFileName || r.name != raceName || r.date != raceDate || r.officer != raceOfficer ||
        r.fleetsKept != fleets || r.fleetsCounted != fleetCount || !(r.setUp == raceSetUp) || r.star != starMode) {
        return false;
    }
    return r.entries == competitors && r.waiting == waitingFinishes;
}

// The race in memory matches what was kept.
void noteRaceChecked() {
    checkedRace.fileName = raceFileName;
    checkedRace.name = raceName;
    checkedRace.date = raceDate;
    checkedRace.officer = raceOfficer;
    checkedRace.fleetsKept = fleets;
    checkedRace.fleetsCounted = fleetCount;
    checkedRace.setUp = raceSetUp;
    checkedRace.star = starMode;
    checkedRace.entries = competitors;
    checkedRace.waiting = waitingFinishes;
    checked = true;
}

bool isRecoveryStem(const std::string& stem) {
    if (stem == earlierStem) return true;
    const std::string start = ownStemStart;
    return stem.size() == start.size() + ownStemLetters && stem.compare(0, start.size(), start) == 0 &&
           stem.find_first_not_of(stemLetters, start.size()) == std::string::npos;
}

std::string drawnStem() {
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, std::char_traits<char>::length(stemLetters) - 1);
    std::string stem = ownStemStart;
    for (std::size_t k = 0; k < ownStemLetters; ++k) stem += stemLetters[letter(random)];
    return stem;
}

std::string racePath(const std::string& folder, const std::string& stem) {
    return pathIn(folder, stem + raceFileExtension);
}
std::string namePath(const std::string& folder, const std::string& stem) {
    return pathIn(folder, stem + nameExtension);
}
std::string lockPath(const std::string& folder, const std::string& stem) {
    return pathIn(folder, stem + lockExtension);
}

// The race file name a recovered race had.
std::string recordedRaceName(const std::string& folder, const std::string& stem) {
    std::string text;
    if (!readWholeFile(namePath(folder, stem), text)) return "";
    std::string name = text.substr(0, text.find_first_of("\r\n"));
    return nameOf(name) == name ? name : std::string();
}

void letGoOfLocks() {
    releaseLock(ownLock);
    ownLock = noLock;
    for (const LeftRace& race : declinedRaces) releaseLock(race.lock);
    declinedRaces.clear();
}

// Locks held in another state folder are let go: only a test names a
// second one.
void holdIn(const std::string& folder) {
    if (folder == heldFolder) return;
    letGoOfLocks();
    heldFolder = folder;
}

// Takes this program's own lock in the folder, under a stem no other
// program's files have. Returns 0, or the errno value of the failure.
int takeOwnLock(const std::string& folder) {
    if (ownLock != noLock) return 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (ownStem.empty()) ownStem = drawnStem();
        FileLock lock = noLock;
        int failure = takeLock(lockPath(folder, ownStem), true, lock);
        if (failure == 0 && !fileExists(racePath(folder, ownStem)) && !fileExists(namePath(folder, ownStem))) {
            ownLock = lock;
            ownNameHeld.reset();
            return 0;
        }
        // Taken, or the lock of a race an ended program left: that lock
        // file stays with its race.
        releaseLock(lock);
        if (failure != 0 && failure != EEXIST && failure != EWOULDBLOCK) return failure;
        ownStem = drawnStem();
    }
    return EEXIST;
}

// A left race's files go, its lock last, while it is still held.
void removeLeftRace(const std::string& folder, const LeftRace& race) {
    removeFile(racePath(folder, race.stem));
    removeFile(namePath(folder, race.stem));
    removeFile(lockPath(folder, race.stem));
    releaseLock(race.lock);
}

// Writes the text as this program's own recovery file, with the race file
// name beside it.
int writeRecovery(const std::string& text) {
    const std::string folder = stateFolder();
    if (folder.empty()) return ENOENT;  // no HOME and no XDG_STATE_HOME to tell where
    // A folder others may write to could hand the officer a race of theirs
    // at the next start-up, or take this one away. The folder and its
    // parents are made only when it is not there (the first write, or after
    // it was taken away): one look at it each write.
    if (!folderIsPrivate(folder)) {
        if (int failure = makeFolder(folder); failure != 0) return failure;
        if (!folderIsPrivate(folder)) return EACCES;
        // Made new: the locks held were on files that went with the old
        // one, so this program's lock is taken again, or another start-up
        // would offer the race of a program still running.
        letGoOfLocks();
    }
    holdIn(folder);
    if (int failure = takeOwnLock(folder); failure != 0) return failure;
    // The two files cannot be replaced at once. A new name is taken away
    // before the race and put back after it, so that a failed write in
    // between never leaves a race beside another race's name (saving it
    // would then write over that race's file): the race is offered back
    // untitled instead. An unchanged name is not written again: each file
    // replaced costs a flush to the disk.
    const std::string name = namePath(folder, ownStem);
    if (!ownNameHeld) ownNameHeld = recordedRaceName(folder, ownStem);
    const bool newName = *ownNameHeld != raceFileName;
    if (newName) {
        // Until the new name is in place, what the file holds is read again.
        ownNameHeld.reset();
        removeFile(name);
    }
    if (int failure = replaceFileQuietly(racePath(folder, ownStem), text); failure != 0) return failure;
    if (newName) {
        if (int failure = replaceFileQuietly(name, raceFileName + "\n"); failure != 0) return failure;
        ownNameHeld = raceFileName;
    }
    for (const LeftRace& race : declinedRaces) removeLeftRace(folder, race);
    declinedRaces.clear();
    return 0;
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

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The recovery files in the folder whose programs have ended, newest first,
// each with its lock now held by this program. A lock or name file whose
// race has gone is removed, and so is a temporary file of an ended writer.
std::vector<LeftRace> racesLeftBehind(const std::string& folder) {
    std::vector<std::string> stems;
    const std::string extensions[] = {raceFileExtension, nameExtension, lockExtension};
    for (const std::string& name : namesInFolder(folder)) {
        for (const std::string& extension : extensions) {
            if (!endsWith(name, extension)) continue;
            std::string stem = name.substr(0, name.size() - extension.size());
            if (isRecoveryStem(stem) && std::find(stems.begin(), stems.end(), stem) == stems.end()) {
                stems.push_back(stem);
            }
        }
    }
    std::vector<LeftRace> left;
    for (const std::string& stem : stems) {
        LeftRace race{stem};
        // Held: its program still runs, or another start-up is asking about it.
        if (takeLock(lockPath(folder, stem), false, race.lock) != 0) continue;
        // No program writes the race's files now: what a write cut short left goes.
        removeLeftTemporaryFiles(racePath(folder, stem));
        removeLeftTemporaryFiles(namePath(folder, stem));
        if (!fileExists(racePath(folder, stem))) {
            removeLeftRace(folder, race);
            continue;
        }
        race.keptAt = modifiedAt(racePath(folder, stem));
        left.push_back(race);
    }
    std::sort(left.begin(), left.end(), [](const LeftRace& a, const LeftRace& b) {
        return a.keptAt != b.keptAt ? a.keptAt > b.keptAt : a.stem < b.stem;
    });
    return left;
}

// The race name a recovery file holds, cut to the question's width.
std::string raceNameIn(const std::string& path) {
    std::string bytes;
    std::string name;
    if (readWholeFile(path, bytes)) {
        RaceFileReading reading = parseRaceFile(splitLineViews(bytes));
        if (reading.problem != RaceFileProblem::notRaceFile) name = reading.contents.raceName;
    }
    if (isBlank(name)) return "(no race name)";
    return name.substr(0, questionWidth);
}

// Asks about race number of count; true on Y. Among several, each question
// names its race.
bool askToLoad(const std::string& folder, const LeftRace& race, std::size_t number, std::size_t count) {
    openScreen();
    if (count == 1) {
        showMessage("Recover race", "Halvex ended without Quit", "while a race was open.", "Load it again? <Y/N>", "");
    } else {
        const std::string title = "Recover race " + std::to_string(number) + " of " + std::to_string(count);
        showMessage(title, "Halvex ended without Quit",
                    "while this race was open:", raceNameIn(racePath(folder, race.stem)), "Load it again? <Y/N>");
    }
    return answeredYes();
}

// The loaded race becomes this program's own recovery file: replaced at the
// first change, removed by Quit, and offered again if this program is ended
// another way too. False when it stays where it is.
bool makeOwn(const std::string& folder, const LeftRace& race) {
    if (takeOwnLock(folder) != 0) return false;
    if (renameFile(racePath(folder, race.stem), racePath(folder, ownStem)) != 0) return false;
    renameFile(namePath(folder, race.stem), namePath(folder, ownStem));
    ownNameHeld.reset();
    removeFile(lockPath(folder, race.stem));
    releaseLock(race.lock);
    return true;
}

void loadLeftRace(const std::string& folder, const LeftRace& race) {
    const std::string name = recordedRaceName(folder, race.stem);
    std::string bytes;
    const std::vector<std::int32_t> waiting =
        readWholeFile(racePath(folder, race.stem), bytes) ? waitingFinishesIn(bytes) : std::vector<std::int32_t>{};
    std::string stem = race.stem;
    if (makeOwn(folder, race)) {
        stem = ownStem;
    } else {
        // Kept as a declined race is: until the first change.
        declinedRaces.push_back(race);
    }
    std::string savedPath = dataPath;
    dataPath = pathIn(folder, "");
    raceFileName = stem;
    bool loaded = false;
    try {
        loaded = loadRace(UnnamedRace::staysUnnamed);
    } catch (...) {
        dataPath = savedPath;
        raceFileName = "";
        rememberRaceAsKept();
        throw;
    }
    dataPath = savedPath;
    raceFileName = loaded ? name : std::string();
    // No race file holds the race brought back: it is saved once saved.
    savedRaceText.clear();
    if (loaded) waitingFinishes = waiting;
    rememberRaceAsKept();
}

}  // namespace

std::string recoveryFileText() { return raceFileText() + waitingSection(); }

std::string recoveryFilePath() {
    const std::string folder = stateFolder();
    if (folder.empty()) return "";
    if (ownStem.empty()) ownStem = drawnStem();
    return racePath(folder, ownStem);
}

void rememberRaceAsKept() {
    keptName = raceFileName;
    keptText = recoveryFileText();
    noteRaceChecked();
    keeping = true;
}

void stopKeepingRecoveryFile() { keeping = false; }

bool recoveryFileMayBeBehind() { return keeping && !raceUnchangedSinceChecked(); }

void keepRecoveryFile() {
    if (!recoveryFileMayBeBehind()) return;
    std::string text = recoveryFileText();
    if (raceFileName != keptName || text != keptText) {
        if (writeRecovery(text) != 0) {
            if (!failureShown) showWriteFailure();
            failureShown = true;
            checked = false;  // tried again at the next check
            return;
        }
        keptName = raceFileName;
        keptText = std::move(text);
        failureShown = false;
    }
    noteRaceChecked();
}

void keepRecoveryFileBeforeEnding() {
    if (!recoveryFileMayBeBehind()) return;
    std::string text = recoveryFileText();
    if ((raceFileName != keptName || text != keptText) && writeRecovery(text) == 0) {
        keptName = raceFileName;
        keptText = std::move(text);
    }
}

void removeRecoveryFile() {
    const std::string folder = stateFolder();
    // Nothing of its own was written unless it holds its lock there.
    if (ownLock != noLock && folder == heldFolder) {
        removeFile(racePath(folder, ownStem));
        removeFile(namePath(folder, ownStem));
        removeFile(lockPath(folder, ownStem));
    }
    // The races declined stay for the next start, free to be offered.
    letGoOfLocks();
}

void offerRecovery() {
    stopKeepingRecoveryFile();
    // Start-up holds nothing yet. (A test may start the program more than
    // once in one process: each start is a program of its own.)
    letGoOfLocks();
    ownStem.clear();
    failureShown = false;
    const std::string folder = stateFolder();
    heldFolder = folder;
    std::vector<LeftRace> left;
    if (!folder.empty() && folderIsPrivate(folder)) left = racesLeftBehind(folder);
    std::size_t asked = 0;
    try {
        for (; asked < left.size(); ++asked) {
            if (askToLoad(folder, left[asked], asked + 1, left.size())) break;
            declinedRaces.push_back(left[asked]);
        }
    } catch (...) {
        for (std::size_t k = asked; k < left.size(); ++k) releaseLock(left[k].lock);
        throw;
    }
    if (asked == left.size()) {
        // An empty race.
        rememberRaceAsKept();
        return;
    }
    // The older ones are asked about at the next start.
    for (std::size_t k = asked + 1; k < left.size(); ++k) releaseLock(left[k].lock);
    loadLeftRace(folder, left[asked]);
}

}  // namespace halvex
