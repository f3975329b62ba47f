// The screen-test support.
#include "support/screen_test.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/recovery.h"
#include "platform/cp437.h"
#include "platform/program_files.h"
#include "program/main_loop.h"
#include "support/test_system.h"
#include "ui/screen.h"

namespace halvex {

const Cell& cellAt(int row, int column) { return screen.cells[row - 1][column - 1]; }

std::string rowText(int row, int first, int last) {
    std::string text;
    for (int c = first; c <= last; ++c) text += utf8(cp437ToUnicode(cellAt(row, c).character));
    return text;
}

std::string rowText(int row) { return rowText(row, 1, screenColumns); }

std::string screenDump() {
    std::ostringstream out;
    out << "\n";
    for (int r = 1; r <= screenRows; ++r) out << rowText(r) << "|\n";
    out << "cursor at row " << screen.cursorRow << ", column " << screen.cursorColumn
        << (screen.cursorShown ? ", shown" : ", hidden") << "\n";
    return out.str();
}

std::string coloursAt(int row, int column) {
    const Cell& c = cellAt(row, column);
    return std::to_string(c.foreground) + "/" + std::to_string(c.background);
}

::testing::AssertionResult spanHasColours(int row, int first, int last, const std::string& colours) {
    for (int c = first; c <= last; ++c) {
        if (coloursAt(row, c) != colours) {
            return ::testing::AssertionFailure()
                   << "row " << row << ", column " << c << " is " << coloursAt(row, c) << ", not " << colours;
        }
    }
    return ::testing::AssertionSuccess();
}

void ScreenTest::SetUp() {
    // The program's own state (the recovery file) stays inside the test's
    // folder: no test reads or removes a user's file.
    setEnvironment(stateEnvironment, tempFolder() + "/state");
    resetPlatformState();
    resetRaceData();
    // As before start-up settles the race: no recovery file is written
    // until a test says what the race is.
    stopKeepingRecoveryFile();
    setBackend(&keyboard);
    // The program's own files (handicap.dat) are read and saved here, never
    // in the user's directories.
    setStartDirectory(tempFolder());
    installErrorTrap();
    installTick(programTick);
    setColourScheme(false);
}

void ScreenTest::TearDown() {
    closeChannel();
    // The program's own recovery file and its lock go, so that the folder
    // can go too (Windows keeps a folder whose files are open).
    removeRecoveryFile();
    setBackend(nullptr);
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

const std::string& ScreenTest::tempFolder() {
    if (folder.empty()) folder = makeTemporaryFolder();
    return folder;
}

void FieldTest::SetUp() {
    ScreenTest::SetUp();
    cursorVisible = flagTrue;
    setColours(normalForeground, windowBackground);
    clearScreen();
}

bool ScreenTest::run(const std::function<void()>& procedure) {
    try {
        procedure();
        return true;
    } catch (const ScriptEnded&) {
        return false;
    }
}

}  // namespace halvex
