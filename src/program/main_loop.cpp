// The program's spine: start-up, the main menu and its dispatch table, the
// File menu's items, the once-a-second tick, the restart point after an
// abandoned operation, and the Quit menu.
#include "program/main_loop.h"

#include <cctype>
#include <cstdint>

#include "core/race_data.h"
#include "core/text.h"
#include "entry/competitors.h"
#include "entry/fleets.h"
#include "entry/handicaps.h"
#include "entry/race_info.h"
#include "errors/error_trap.h"
#include "files/file_menu.h"
#include "files/race_file.h"
#include "files/recovery.h"
#include "platform/platform.h"
#include "program/about.h"
#include "program/clear_race.h"
#include "program/program.h"
#include "results/calculate.h"
#include "results/csv_export.h"
#include "results/html_export.h"
#include "results/results_menu.h"
#include "timing/clock_tick.h"
#include "timing/countdown.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/options_menu.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// The main menu always opens the competitor editor at competitor 1.
void editEntries() {
    std::int16_t first = 1;
    editCompetitors(first);
}

// The exports score the race first, as every listing does.
bool exportHtmlFromMenu() {
    if (calculateResults() && askExportName("Export HTML")) exportHtml(lapCorrection, dataFileName(".htm"));
    return false;
}

bool exportCsvFromMenu() {
    if (calculateResults() && askExportName("Export File")) exportCsv(dataFileName(".ASC"));
    return false;
}

// What each File menu item runs, in menu order.
const FileMenuAction fileMenuActions[] = {loadFromMenu, saveFromMenu, exportHtmlFromMenu, exportCsvFromMenu,
                                          directoryFromMenu};

// The Options menu with the class-table editor and the fleets screen it
// offers.
void options() { optionsMenu(editHandicaps, editFleets); }

// What each main-menu item runs, in menu order.
struct MainMenuAction {
    const MenuTable* table;  // loaded before the screen runs, if any
    void (*screen)();
    bool redrawStatusLine;
};

// clang-format off
const MainMenuAction mainMenuActions[] = {
    {&clearMenuTable, clearRace, true},        // 1 Clear Times
    {nullptr, editRaceInfo, false},            // 2 Edit Race Info
    {nullptr, editEntries, false},               // 3 Edit Competitor Info
    {&resultsMenuTable, resultsMenu, false},   // 4 Calculate Results
    {&countdownMenuTable, countdownMenu, false},  // 5 Countdown Menu
    {&fileMenuTable, runFileMenu, false},      // 6 File Menu
    {&optionsMenuTable, options, false},       // 7 Options
    {nullptr, showAbout, false},               // 8 About
    {&quitMenuTable, confirmQuit, false},      // 9 Quit Program
};
// clang-format on

void mainLoopPass() {
    loadMenu(mainMenuTable);
    openScreen();
    centreText("Press <Alt> + <Enter> to run full screen", 22, false);
    setColours(normalForeground, windowBackground);
    std::int16_t choice = selectMenu(mainSelection);
    const MainMenuAction& action = mainMenuActions[choice - 1];
    if (action.table != nullptr) loadMenu(*action.table);
    action.screen();
    if (action.redrawStatusLine) showFileName();
}

}  // namespace

bool monochromeArgument(const std::string& argument) {
    std::string word = trimLeadingBlanks(argument);
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word == "MONO";
}

std::string readStartWords(const std::vector<std::string>& words, StartWords& start) {
    start = StartWords{};
    for (const std::string& word : words) {
        if (monochromeArgument(word)) {
            start.monochrome = true;
        } else if (isBlank(word)) {
            continue;
        } else if (word.front() == '-') {
            return word + " is no option here (halvex --help lists them; ./" + word + " names a file)";
        } else if (!start.raceFile.empty()) {
            return "one race file at a time, not both " + start.raceFile + " and " + word;
        } else {
            start.raceFile = word;
        }
    }
    return "";
}

void runFileMenu() { fileMenu(fileMenuActions); }

void programTick() {
    clockTick();
    // The clock's turn and a countdown's step are what the officer times
    // the race by: they reach the screen before the recovery file waits for
    // the disk, which may take tens of milliseconds.
    if (recoveryFileMayBeBehind()) {
        showScreen();
        keepRecoveryFile();
    }
}

void startUp(const std::string& argument) {
    // Every program-wide value at its start-up value: key codes, file
    // location, start time, display order, colours, flags, a blank class
    // table and blank competitors.
    resetRaceData();
    installErrorTrap();
    installTick(programTick);
    monochromeScheme = monochromeArgument(argument) ? flagTrue : flagFalse;
    setColourScheme(monochromeScheme != 0);
    clearScreen();
    clearCompetitors();
    tellHandicapsRead(loadHandicaps());
}

void mainLoop() {
    for (;;) {
        try {
            if (reopenFileMenu) {
                reopenFileMenu = flagFalse;
                loadMenu(fileMenuTable);
                runFileMenu();
            }
            mainSelection = 1;
            for (;;) mainLoopPass();
        } catch (const RestartAtMainLoop&) {
            // Every screen that was running has been left; start again at
            // the main loop's entry point.
        }
    }
}

namespace {

// Asked only when the race has changes no race file holds: Quit removes
// the recovery file, so they would be gone.
bool quitWithoutSaving() { return raceSaved() || unsavedChangesMayGo("Quit Program", "Quit anyway? <Y/N>"); }

}  // namespace

void confirmQuit() {
    std::int16_t selection = 1;
    openScreen();
    if (selectMenu(selection) == 1 && quitWithoutSaving()) {
        // The officer chose to end: nothing is left to recover.
        removeRecoveryFile();
        setColours(7, 0);
        clearScreen();
        throw EndProgram{};
    }
}

namespace {

// After the recovery offer, so that a race brought back is not replaced
// without the question every load asks about unsaved changes. The race is
// settled only once the file is loaded or refused: until then nothing goes
// to the recovery file, which a box waiting for its key with the file's
// name set would otherwise leave holding an empty race. A race loaded from
// its file needs no copy until it changes.
void loadNamedRaceFile(const std::string& raceFile) {
    stopKeepingRecoveryFile();
    try {
        loadFromCommandLine(raceFile);
    } catch (const RestartAtMainLoop&) {
        // A file that ends too early: told, and the File menu follows, as
        // after any abandoned load.
    }
    rememberRaceAsKept();
}

}  // namespace

void runProgram(const std::string& argument, const std::string& raceFile) {
    try {
        try {
            startUp(argument);
        } catch (const RestartAtMainLoop&) {
            // A failure that abandons start-up (a damaged class table, say)
            // has been told; the program goes on to the recovery offer and
            // the main loop.
        }
        try {
            offerRecovery();
        } catch (const RestartAtMainLoop&) {
            // The recovery file could not be read back; the trap has said
            // why and the File menu comes up first.
        }
        if (!raceFile.empty()) loadNamedRaceFile(raceFile);
        mainLoop();
    } catch (const EndProgram&) {
        showScreen();
    }
}

}  // namespace halvex
