// The command-line modes that score a race file, and what every mode
// shares. Nothing here draws or waits, and no terminal is set up: the race
// is read and scored without a screen, and failures are turned into
// messages on standard error instead of the trap's boxes.
#include "program/command_line.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "errors/error_trap.h"
#include "errors/notice.h"
#include "files/race_file.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "results/calculate.h"
#include "results/csv_export.h"
#include "results/html_export.h"
#include "results/results_menu.h"
#include "results/results_page.h"
#include "results/table_export.h"

namespace halvex {

namespace {

void throwFailure(int failure) { throw ModeFailure{failure}; }

// The race file last read, kept from load to load: a series reads its
// files one after another into the same buffer.
RaceFileLines lastRead;

int load(const std::string& path) {
    try {
        openForReading(path);
        readChannelLines(lastRead);
        closeChannel();
    } catch (const ModeFailure& failure) {
        closeChannel();
        return tellReadFailure(path, failure.number);
    }
    RaceFileReading reading = parseRaceFile(lastRead.lines);
    takeCrossings(textAfterEndOfFile(), reading.contents);
    switch (reading.problem) {
        case RaceFileProblem::notRaceFile: return tell(path, noticeText(invalidFileMessage));
        case RaceFileProblem::corrupt: return tell(path, errorReport(errorInputPastEnd));
        case RaceFileProblem::numberTooLarge: return tell(path, errorReport(errorOverflow));
        case RaceFileProblem::none: break;
    }
    // Nothing is scored from part of a race.
    if (reading.boatsLeftOut > 0) {
        const Notice said = boatsLeftOutMessage(nameOf(path), reading.boatsLeftOut);
        return tell(path, {said.title, said.message[0], said.message[1], "Nothing was scored."});
    }
    applyRaceFile(reading.contents);
    return 0;
}

int scoreAndWrite(const std::string& mode, const std::string& path) {
    if (int status = load(path); status != 0) return status;
    // Nobody is there to ask: the race is scored, and the note says how.
    if (const int blanks = finishersScoredAsOneLap(); blanks > 0) tell(path, {finishersWithoutLapsNote(blanks)});
    // The table lists the boats of a race that nothing has been scored in
    // yet too, unranked: the entries for a spreadsheet before the race.
    if (!scoreRace() && !(mode == "--table" && tableListsBoats())) {
        tell(path, {"There is not enough information to calculate the results."});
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

// Runs the work on a race file with the error trap turned into messages
// on standard error that name the file. Nothing of the race before needs
// clearing: a load puts every record and the order in place, and scoring
// works out every elapsed time again.
int withoutTerminal(const std::string& path, const std::function<int()>& work) {
    fillKeyCodes();
    raceFileExtension = ".HVX";
    locateRaceFile(path);
    return withFailuresTold(path, work);
}

}  // namespace

int tell(const std::string& path, const std::vector<std::string>& lines) {
    std::string text = "halvex: " + path + ":";
    for (const std::string& line : lines) {
        const std::string words = trimTrailingBlanks(line);
        if (!words.empty()) text += " " + words;
    }
    // The name and the words may hold what a file or the command line held.
    std::fprintf(stderr, "%s\n", terminalText(text).c_str());
    return 1;
}

int tellReadFailure(const std::string& path, int number) {
    return number == errorFileNotFound ? tell(path, noticeText(fileNotFoundMessage)) : tell(path, errorReport(number));
}

bool readListFile(const std::string& path, std::string& text, const std::string& notAList) {
    // A file that opens but is refused leaves errno as it was.
    errno = 0;
    if (readWholeFile(path, text)) return true;
    const int osError = errno;
    if (osError == 0) {
        tell(path, {notAList});
    } else {
        tellReadFailure(path, errorNumberForErrno(openFailure(osError, path)));
    }
    return false;
}

int withFailuresTold(const std::string& named, const std::function<int()>& work) {
    installErrorHandler(throwFailure);
    int status = 1;
    try {
        status = work();
    } catch (const ModeFailure& failure) {
        status = tell(named, errorReport(failure.number));
    }
    installErrorHandler(nullptr);
    return status;
}

int runCommandLine(const std::string& mode, const std::string& path) {
    if (path.empty()) {
        std::fprintf(stderr, "halvex: %s needs the race file to read, for example: halvex %s RACE.HVX\n", mode.c_str(),
                     mode.c_str());
        return 1;
    }
    return withoutTerminal(path, [&] { return scoreAndWrite(mode, path); });
}

int loadRaceForCommandLine(const std::string& path) {
    return withoutTerminal(path, [&] { return load(path); });
}

}  // namespace halvex
