// The command-line modes. Nothing here draws or waits, and no terminal is
// set up: the race is read and scored, or the class table made, without a
// screen, and failures are turned into messages on standard error instead
// of the trap's boxes.
#include "program/command_line.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "entry/class_list.h"
#include "entry/handicaps.h"
#include "errors/error_trap.h"
#include "errors/notice.h"
#include "files/csv_export.h"
#include "files/entries_import.h"
#include "files/race_file.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "results/calculate.h"
#include "results/html_export.h"
#include "results/results_page.h"
#include "results/results_menu.h"
#include "results/table_export.h"

namespace halvex {

namespace {

struct Failure {
    int number;
};

void throwFailure(int failure) { throw Failure{failure}; }

// One line for standard error from what a box or row 25 would say: its
// title and message, the blanks that widen a box left out.
int tell(const std::string& path, const std::vector<std::string>& lines) {
    std::string text = "halvex: " + path + ":";
    for (const std::string& line : lines) {
        const std::string words = trimTrailingBlanks(line);
        if (!words.empty()) text += " " + words;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

// The race file's folder and name, as the screens would hold them.
void locate(const std::string& path) {
    auto slash = path.rfind('/');
    dataPath = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 4 && ::strcasecmp(name.c_str() + name.size() - 4, raceFileExtension.c_str()) == 0) {
        name.resize(name.size() - 4);
    }
    raceFileName = name;
}

int load(const std::string& path) {
    std::vector<std::string> lines;
    try {
        openForReading(path);
        lines = readChannelLines();
        closeChannel();
    } catch (const Failure& failure) {
        closeChannel();
        if (failure.number == errorFileNotFound) return tell(path, noticeText(fileNotFoundMessage));
        return tell(path, errorReport(failure.number));
    }
    const RaceFileReading reading = parseRaceFile(lines);
    switch (reading.problem) {
        case RaceFileProblem::notRaceFile:
            return tell(path, noticeText(invalidFileMessage));
        case RaceFileProblem::endsEarly:
            return tell(path, errorReport(errorInputPastEnd));
        case RaceFileProblem::numberTooLarge:
            return tell(path, errorReport(errorOverflow));
        case RaceFileProblem::none:
            break;
    }
    applyRaceFile(reading.contents);
    return 0;
}

int scoreAndWrite(const std::string& mode, const std::string& path) {
    if (int status = load(path); status != 0) return status;
    if (!scoreRace()) {
        std::fprintf(stderr, "halvex: %s: There is not enough information to calculate the results.\n",
                     path.c_str());
        return 2;
    }
    const std::string text = mode == "--table"  ? tableText()
                             : mode == "--page" ? resultsPageText()
                             : mode == "--csv"  ? csvText()
                             : mode == "--html" ? htmlText(lapCorrection)
                                                : printoutText();
    // A failed write is told by the caller, which flushes standard output.
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}

// A list that is no list at all would give a refusal for each of its
// lines: so many are told, and how many more there are.
constexpr std::size_t remarksTold = 30;

void tellRemarks(const std::string& path, const std::vector<ListRemark>& remarks, const char* more) {
    for (std::size_t k = 0; k < remarks.size() && k < remarksTold; ++k) {
        const ListRemark& remark = remarks[k];
        const std::string line = remark.line > 0 ? " line " + std::to_string(remark.line) + ":" : "";
        std::fprintf(stderr, "halvex: %s:%s %s\n", path.c_str(), line.c_str(), remark.text.c_str());
    }
    if (remarks.size() > remarksTold) {
        std::fprintf(stderr, "halvex: %s: %zu more lines %s\n", path.c_str(), remarks.size() - remarksTold, more);
    }
}

int writeClassTable(const std::string& listPath) {
    // Opened as a race file is, for the program's own words when it cannot
    // be; then read whole, since a row in quotes may take several lines.
    try {
        openForReading(listPath);
        closeChannel();
    } catch (const Failure& failure) {
        closeChannel();
        if (failure.number == errorFileNotFound) return tell(listPath, noticeText(fileNotFoundMessage));
        return tell(listPath, errorReport(failure.number));
    }
    std::string text;
    if (!readWholeFile(listPath, text)) {
        return tell(listPath, {"cannot be read as a class list, which is a regular file of at most 512 KB"});
    }
    const ClassListReading reading = readClassList(text, classListDelimiter(listPath, text));
    if (!reading.refusals.empty()) {
        tellRemarks(listPath, reading.refusals, "refused");
        return tell(listPath, {std::string(handicapFileName) + " is not written"});
    }
    tellRemarks(listPath, reading.changes, "changed");
    setHandicaps(reading.classes);
    saveHandicaps();
    return 0;
}

// The spreadsheet's bytes, or false with the reason told.
bool readSpreadsheet(const std::string& path, std::string& text) {
    errno = 0;
    if (readWholeFile(path, text)) return true;
    // A file that opens but is refused leaves errno as it was.
    const int osError = errno;
    if (osError == ENOENT) {
        tell(path, noticeText(fileNotFoundMessage));
    } else if (osError == 0) {
        tell(path, {"Not a list of boats: only a regular file of at most 512 KB is read"});
    } else {
        tell(path, errorReport(errorNumberForErrno(osError)));
    }
    return false;
}

// The class table as the program loads it at start. Without one, no class
// is found: that is said, and the boats keep an empty PN. False, with the
// reason told, when the table cannot be read.
bool loadClassTable() {
    handicapTable = {};
    try {
        loadHandicaps();
    } catch (const Failure& failure) {
        closeChannel();
        if (failure.number != errorFileNotFound) {
            tell(handicapFileName, errorReport(failure.number));
            return false;
        }
        tell(handicapFileName, {"Handicap file not found", "Unable to load handicap data"});
    }
    return true;
}

int makeRaceFile(const std::string& entriesPath, const std::string& racePath) {
    std::string text;
    if (!readSpreadsheet(entriesPath, text)) return 1;
    EntriesReading reading = readEntries(text);
    if (!reading.problems.empty()) {
        for (const std::string& line : problemLines(reading.problems)) tell(entriesPath, {line});
        const std::size_t count = reading.problems.size();
        return tell(racePath, {"not written: " + entriesPath + " has " + std::to_string(count) + " problem" +
                               (count == 1 ? "" : "s")});
    }
    if (reading.boats.empty()) {
        tell(entriesPath, {"holds no boats; " + racePath + " is not written"});
        return 2;
    }
    if (classTableNeeded(reading) && !loadClassTable()) return 1;
    const std::vector<EntriesProblem> notes = handicapsFromClassTable(reading);
    startRaceOfBoats(reading.boats);
    if (const int failure = createNewFile(racePath, raceFileText()); failure != 0) {
        if (failure == EEXIST) return tell(racePath, {"already exists and is left as it is: name a new race file"});
        // A name that cannot be made is a folder that is not there.
        return tell(racePath, errorReport(errorNumberForErrno(failure == ENOENT ? ENOTDIR : failure)));
    }
    for (const std::string& line : problemLines(notes)) tell(entriesPath, {line});
    return 0;
}

// Runs the work on a race file with the error trap turned into messages
// on standard error that name the file.
int withoutTerminal(const std::string& path, const std::function<int()>& work) {
    fillKeyCodes();
    clearCompetitors();
    resetOrder();
    raceFileExtension = ".HVX";
    installErrorHandler(throwFailure);
    locate(path);
    int status = 1;
    try {
        status = work();
    } catch (const Failure& failure) {
        status = tell(path, errorReport(failure.number));
    }
    installErrorHandler(nullptr);
    return status;
}

}  // namespace

bool commandLineMode(const std::string& word) {
    return word == "--csv" || word == "--html" || word == "--results" || word == "--table" || word == "--page";
}

int runCommandLine(const std::string& mode, const std::string& path) {
    if (path.empty()) {
        std::fprintf(stderr, "halvex: %s needs the race file to read, for example: halvex %s RACE.HVX\n",
                     mode.c_str(), mode.c_str());
        return 1;
    }
    return withoutTerminal(path, [&] { return scoreAndWrite(mode, path); });
}

int loadRaceForCommandLine(const std::string& path) {
    return withoutTerminal(path, [&] { return load(path); });
}

int runClassList(const std::string& listPath) {
    if (listPath.empty()) {
        std::fprintf(stderr,
                     "halvex: --classes needs the class list to read, for example: halvex --classes LIST.tsv\n");
        return 1;
    }
    installErrorHandler(throwFailure);
    int status = 1;
    try {
        status = writeClassTable(listPath);
    } catch (const Failure& failure) {
        status = tell(pathIn(startDirectory(), handicapFileName), errorReport(failure.number));
    }
    installErrorHandler(nullptr);
    return status;
}

int runEntries(const std::string& entriesPath, const std::string& racePath) {
    if (entriesPath.empty() || racePath.empty()) {
        std::fprintf(stderr,
                     "halvex: --entries needs the spreadsheet to read and the race file to make, for example: "
                     "halvex --entries ENTRIES.csv NEW.HVX\n");
        return 1;
    }
    installErrorHandler(throwFailure);
    int status = 1;
    try {
        status = makeRaceFile(entriesPath, racePath);
    } catch (const Failure& failure) {
        status = tell(racePath, errorReport(failure.number));
    }
    installErrorHandler(nullptr);
    return status;
}

}  // namespace halvex
