// The halvex command: a command-line mode (--help, --version), or the
// program itself on the terminal, given back as it was found however the
// program ends.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "files/recovery.h"
#include "platform/platform.h"
#include "platform/program_console.h"
#include "platform/sound.h"
#include "program/classes_mode.h"
#include "program/command_line.h"
#include "program/entries_mode.h"
#include "program/keys_help.h"
#include "program/program.h"
#include "program/series_mode.h"

namespace {

// The command line; the keys follow, from the screens' tables, and then the
// hints for terminals that keep keys for themselves.
constexpr const char* usage = R"usage(Usage: halvex [--sound=WAY] [MONO] [RACE.HVX]
       halvex --csv | --html | --results RACE.HVX
       halvex --table | --page RACE.HVX
       halvex --classes LIST.tsv | LIST.csv
       halvex --entries ENTRIES.csv NEW.HVX
       halvex --series [--discards R:N,...] [--format FORMAT] [--fleet NAME]
                       RACE.HVX ...
       halvex --help | --version

halvex runs and scores one handicap race for a sailing club's race officer:
entries, start, finish times and results, on a full-screen 80x25 terminal.

  MONO        start in the monochrome colour scheme (black and grey); so
              does a non-empty NO_COLOR in the environment
  RACE.HVX    start with this race file loaded (before or after MONO), as
              Load Race in the File menu loads it: .HVX may be left out,
              and the file's name and folder become the current file. One
              that cannot be loaded is told, and the program starts with an
              empty race
  --help      show this text and end
  --version   show the program's version and end
  --csv, --html, --results RACE.HVX
              score the race file and write its CSV export, HTML page or
              printed result list to standard output, without the terminal
              (exit status 1: the file cannot be read; 2: nothing to score)
  --table RACE.HVX
              the same for spreadsheets and series programs: CSV in UTF-8
              with a header line (Rank,Helm,Crew,SailNo,Class,PN,Laps,
              Finish,Elapsed,Corrected,Code), every entered boat, times as
              h:mm:ss, a tie with the rank it shares, unranked boats last;
              before the race every boat, unranked (exit status 2: no boats)
  --page RACE.HVX
              the same as a results page to publish: HTML in UTF-8 that
              reads on a phone as on a desktop
  --classes LIST.tsv | LIST.csv
              make handicap.dat in this directory, the class table, from a
              published Portsmouth Number list: class and number columns
              (a header may name them Class and PN), tab-separated or CSV in
              UTF-8; lines starting with # are notes. A bad row is told
              with its line number and nothing is written (exit status 1)
  --entries ENTRIES.csv NEW.HVX
              make the new race file NEW.HVX of the boats in a spreadsheet's
              CSV export, without times; its first line names the columns:
              Helm, SailNo or Class, and Crew, PN and Fleet where it has
              them (a PN left out comes from the class table; the names in
              Fleet, at most 6, become the race's fleets, each boat put in
              its own); any problem is told with its line and nothing is
              written, nor is a file replaced (exit status 1; 2: no boats)
  --series RACE.HVX ...
              score the race files, in the order given, as one series under
              the low point system (Racing Rules of Sailing, Appendix A) and
              write the standings to standard output. A boat is the same
              boat from race to race by sail number and class (by helm when
              it has no sail number). A finish scores its place (a tie the
              average of the places); a result code, or no entry in the
              race (DNC), scores the number of boats in the series plus 1;
              DUT or OOD (race duty) scores as redress does: the average of
              its races without duty, to one decimal. Ties go to the better
              scores, then to the better score in the last race, and so on
              back. A race of fleets gives each fleet its own series, a
              table for each: a fleet is the same fleet from race to race
              by its name, compared as class names are, and a fleet with no
              boats in a race did not sail it; the boats of a race without
              fleets are one fleet, of the name of its one fleet if it has
              one (exit status 1: a bad option, or a race file cannot be
              read; 2: no race with anything to score)
    --discards R:N,...
              N of each boat's worst scores are excluded once R races have
              been sailed, for example 4:1,6:2,9:3; 0 for no discards.
              Without it one score is excluded from two races on. DNE and
              DGM are never excluded.
    --format text|csv|html
              a table (the default), a CSV file for a spreadsheet, or a
              page for the club's web site
    --fleet NAME
              the standings of that fleet alone (exit status 2 when no
              race has a fleet of that name; the races' fleets are named)
  --sound=WAY how the start signals sound: auto (the first that works of
              console, speaker, audio), console (the Linux console's bell),
              speaker (the PC speaker), audio (the default ALSA device),
              bell (the terminal bell) or off; HALVEX_SOUND gives a way too

)usage";

constexpr const char* terminalHints = R"hints(
Alt+1 to Alt+9 and Alt+0 give F1 to F10 as well, because desktop terminals
often keep F1 and F10 for themselves; xterm sends them only with its
metaSendsEscape resource set (xterm -xrm 'XTerm*metaSendsEscape: true').
To let F1 and F10 through:
  GNOME Terminal   Preferences > General: untick "Enable the menu accelerator
                   key (F10 by default)"; in Shortcuts, disable Help (F1).
  xfce4-terminal   Preferences > Advanced: tick "Disable menu shortcut key
                   (F10)" and "Disable help window shortcut key (F1)".
  Konsole          Settings > Configure Keyboard Shortcuts: remove F1 and
                   F10 where they are bound.

The program ends only through Quit Program on the main menu.
)hints";

// Ends a mode that writes to standard output: status 1, with a message,
// when the text could not be written (a full disk, a closed pipe).
int finishOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "halvex: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

int showHelp(const std::vector<std::string>&) {
    std::fputs(usage, stdout);
    std::fputs(halvex::keysHelp(halvex::screenKeyTables).c_str(), stdout);
    std::fputs(terminalHints, stdout);
    halvex::SoundChoice found =
        halvex::chooseSound(halvex::SoundChoice::automatic, halvex::probeSoundEnvironment(halvex::standardOutputFd));
    std::printf("\nOn this terminal, --sound=auto uses: %s\n", halvex::soundChoiceName(found));
    if (const std::string trouble = halvex::audioTrouble(); !trouble.empty()) std::printf("(%s)\n", trouble.c_str());
    return finishOutput();
}

int showVersion(const std::vector<std::string>&) {
    std::printf("halvex %s\n", halvex::programVersion);
    return finishOutput();
}

// The modes that run instead of the program on the terminal, chosen by the
// first word of the command line; each gets the words after it.
struct CommandLineMode {
    const char* word;
    int (*run)(const std::vector<std::string>& rest);
};

// Scoring a race file without the terminal: the CSV export, the HTML page
// or the printed result list on standard output.
int scoreToOutput(const char* mode, const std::vector<std::string>& rest) {
    int status = halvex::runCommandLine(mode, rest.empty() ? std::string() : rest.front());
    int written = finishOutput();
    return status != 0 ? status : written;
}

int csvToOutput(const std::vector<std::string>& rest) { return scoreToOutput("--csv", rest); }
int htmlToOutput(const std::vector<std::string>& rest) { return scoreToOutput("--html", rest); }
int resultsToOutput(const std::vector<std::string>& rest) { return scoreToOutput("--results", rest); }
int tableToOutput(const std::vector<std::string>& rest) { return scoreToOutput("--table", rest); }
int pageToOutput(const std::vector<std::string>& rest) { return scoreToOutput("--page", rest); }

// The class table made from a published list, in the start directory.
int classesToFile(const std::vector<std::string>& rest) {
    return halvex::runClassList(rest.empty() ? std::string() : rest.front());
}

// A race file of the boats from a club's spreadsheet: the reasons and the
// notes go to standard error, nothing to standard output.
int entriesToRaceFile(const std::vector<std::string>& rest) {
    return halvex::runEntries(rest.empty() ? std::string() : rest[0], rest.size() < 2 ? std::string() : rest[1]);
}

// A series of race files, its standings on standard output.
int seriesToOutput(const std::vector<std::string>& rest) {
    int status = halvex::runSeries(rest);
    int written = finishOutput();
    return status != 0 ? status : written;
}

// clang-format off
const CommandLineMode commandLineModes[] = {
    {"--help", showHelp},
    {"--version", showVersion},
    {"--csv", csvToOutput},
    {"--html", htmlToOutput},
    {"--results", resultsToOutput},
    {"--table", tableToOutput},
    {"--page", pageToOutput},
    {"--classes", classesToFile},
    {"--entries", entriesToRaceFile},
    {"--series", seriesToOutput},
};
// clang-format on

// NO_COLOR, set and not empty, asks every program for no colours: it stands
// for the word MONO.
bool noColourAsked() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && *value != '\0';
}

// Runs the program on the terminal until Quit. Ended from outside (SIGTERM,
// SIGHUP, a lost terminal) it ends as cleanly, with 128 + the signal's
// number as its status, once the recovery file holds the race as it is
// (a change made since the last write once a second would be lost).
int runOnTerminal(const halvex::StartWords& start, halvex::SoundChoice sound) {
    std::unique_ptr<halvex::ProgramConsole> terminal;
    try {
        terminal = halvex::openProgramConsole();
    } catch (const halvex::ConsoleUnavailable& failure) {
        std::fprintf(stderr, "halvex: %s\n", failure.what());
        return 1;
    }
    halvex::setBackend(terminal.get());
    halvex::startSound(sound, halvex::standardOutputFd);
    std::string failure;
    int status = 0;
    try {
        halvex::runProgram(start.monochrome || noColourAsked() ? "MONO" : "", start.raceFile);
    } catch (const halvex::TerminationRequested&) {
        halvex::keepRecoveryFileBeforeEnding();
        status = terminal->endedStatus();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    halvex::stopSound();
    halvex::setBackend(nullptr);
    terminal.reset();
    // Said once the terminal is back, where it stays to be read.
    if (const std::string trouble = halvex::audioTrouble(); !trouble.empty()) {
        std::fprintf(stderr, "halvex: %s\n", trouble.c_str());
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "halvex: %s\n", failure.c_str());
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    halvex::prepareStandardStreams();
    std::vector<std::string> words = halvex::commandLineWords(argc, argv);
    // HALVEX_SOUND gives a way for every start; --sound=, anywhere on the
    // command line, overrides it and is no part of the command tail.
    halvex::SoundChoice sound = halvex::SoundChoice::automatic;
    if (const char* way = std::getenv("HALVEX_SOUND"); way != nullptr) halvex::soundChoiceFromName(way, sound);
    for (auto word = words.begin(); word != words.end();) {
        if (word->rfind("--sound=", 0) != 0) {
            ++word;
            continue;
        }
        if (!halvex::soundChoiceFromName(word->substr(8), sound)) {
            std::fprintf(stderr, "halvex: --sound= takes auto, console, speaker, audio, bell or off\n");
            return 2;
        }
        word = words.erase(word);
    }
    if (!words.empty()) {
        for (const auto& mode : commandLineModes) {
            if (words.front() == mode.word) return mode.run({words.begin() + 1, words.end()});
        }
    }
    halvex::StartWords start;
    if (const std::string problem = halvex::readStartWords(words, start); !problem.empty()) {
        std::fprintf(stderr, "halvex: %s\n", problem.c_str());
        return 2;
    }
    return runOnTerminal(start, sound);
}
