// The File menu and its dialogs.
#include "files/file_menu.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "core/race_data.h"
#include "core/text.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "platform/directory.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "ui/fields.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// Waits for a key after drawing the box, so the message stays on the screen until it is read; the
// callers then return to the menu.
void tellFailure(std::string_view line) {
    showMessage("Error", line, "Press any key", "", "");
    pause();
}

// A name the file system must not see goes to the trap as a bad file name.
bool nameAccepted() {
    // The trap may return or throw RestartAtMainLoop. Only when it returns does the caller get
    // false, and it then clears the error state itself.
    if (validFileName(raceFileName)) return true;
    errorTrap(errorBadFileName);
    return false;
}

std::string withFinalSlash(std::string path) { return path.empty() ? std::string("/") : pathIn(path, ""); }

// The dialog's answer, with ".HVX" typed behind the name taken off.
void confirmName() {
    const std::string name = trimTrailingBlanks(raceFileName);
    if (name.size() >= 4) {
        // Compared in capitals, so "regatta.hvx" and "regatta.HVX" both become "regatta". A name
        // that is only ".HVX" becomes empty and is refused later by validFileName.
        std::string tail = name.substr(name.size() - 4);
        for (char& ch : tail) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (tail == ".HVX") raceFileName = name.substr(0, name.size() - 4);
    }
}

// The action button: Up, Down, Enter and Escape count, other keys do not.
void buttonKey(std::string_view title) {
    fieldColours(true);
    cursorVisible = flagFalse;
    showCursor(false);
    putTextAt(12, 37, title);
    fieldColours(false);
    // Any other key leaves keyResult as it was on coming here. Down is what leads to the button,
    // so the dialog stays on it and waits again.
    const std::string key = waitKey();
    if (key == keyCodes.up) keyResult = endUp;
    if (key == keyCodes.down) keyResult = endDown;
    if (key == keyCodes.enter) keyResult = endEnter;
    if (key == keyCodes.escape) keyResult = endEscape;
}

// The race file now named takes the place of the race in memory, once the
// officer has agreed to lose what no race file holds (the finish line's
// waiting finishes among it). Asked only now, when a file has been named:
// a cancelled dialog asks nothing, and nothing is lost before the answer.
bool loadCurrentName() {
    if (!nameAccepted()) {
        clearErrorState();
        return false;
    }
    if (!raceSaved() && !unsavedChangesMayGo("Load Race", "Load anyway? <Y/N>")) return false;
    return loadRace();
}

bool loadNamedFile() {
    askFileName("Load File");
    if (keyResult == endEscape) return false;
    if (errorFlag) {
        clearErrorState();
        tellFailure("Error Loading File");
        return false;
    }
    return loadCurrentName();
}

}  // namespace

// The dialog edits the race file name in place; a load that does not
// happen leaves it as it was, like the rest of the race, so that a later
// Save cannot write this race over the file that failed to load.
bool loadFromMenu() {
    const std::string kept = raceFileName;
    bool loaded = false;
    try {
        loaded = loadNamedFile();
    } catch (...) {
        // The trap leaves by an exception when it restarts at the main loop, so the name must be
        // put back on this way out as well.
        raceFileName = kept;
        throw;
    }
    if (!loaded) raceFileName = kept;
    return loaded;
}

// The race file named when the program is started. A load that does not
// happen leaves the name and the folder as they were too: the program goes
// on with the race it has, and a later Save does not write it over the
// named file.
bool loadFromCommandLine(const std::string& path) {
    const std::string keptPath = dataPath;
    const std::string keptName = raceFileName;
    bool loaded = false;
    try {
        // The question, if it comes, is about the race the status line names.
        openScreen();
        locateRaceFile(path);
        loaded = loadCurrentName();
    } catch (...) {
        dataPath = keptPath;
        raceFileName = keptName;
        throw;
    }
    if (!loaded) {
        dataPath = keptPath;
        raceFileName = keptName;
    }
    return loaded;
}

bool saveFromMenu() {
    askFileName("Save File");
    if (keyResult == endEscape) return false;
    if (errorFlag) {
        clearErrorState();
        tellFailure("Error Saving File");
        return false;
    }
    const std::string fileName = dataFileName(raceFileExtension);
    clearErrorState();
    if (nameAccepted()) openForReading(fileName);
    const std::int16_t e = errorNumber;
    clearErrorState();
    closeChannel();
    if (e == errorPathNotFound || e == errorPathAccess) {
        tellFailure("Error Saving File");
        return false;
    }
    if (e != errorFileNotFound) {
        showMessage("File exists", "File already exists", "Overwrite <Y/N>", "", "");
        if (!answeredYes()) return false;
    }
    if (!nameAccepted()) {
        clearErrorState();
        return false;
    }
    return saveRace(fileName);
}

// Leaves the chosen name in raceFileName and the path in dataPath, and returns true when an export
// can go ahead.
bool askExportName(std::string_view title) {
    askFileName(title);
    if (keyResult == endEscape) return false;
    if (errorNumber > 0) {
        errorNumber = 0;
        tellFailure("Error Exporting File");
        return false;
    }
    if (!nameAccepted()) {
        clearErrorState();
        return false;
    }
    return true;
}

// False keeps the File menu open after the listing.
bool directoryFromMenu() {
    directoryScreen();
    return false;
}

// Slashes and colons are refused so that a name cannot carry a path of its own. Bytes from 128 up
// are allowed, and the cast keeps them from being taken for control characters.
bool validFileName(std::string_view name) {
    if (isBlank(name)) return false;
    for (char ch : name) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 32 || b == 127 || std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

// Moves between three stops: 1 the name, 2 the path, 3 the button. Enter confirms from any of
// them; F4 and Escape leave at once, and the caller tells them apart by keyResult. Edits go
// straight into raceFileName and dataPath.
void askFileName(std::string_view title) {
    openScreen();
    cursorVisible = flagTrue;
    putTextAt(4, 24, "FILE NAME");
    putTextAt(5, 24, "To Cancel Press Escape");
    drawWindowAt(24, 8, 41, 6, title);
    putTextAt(10, 26, "File Name: " + raceFileName);
    putTextAt(11, 26, "Path     : " + dataPath);
    int stop = 1;
    for (;;) {
        if (stop <= 2) putTextAt(12, 37, title);
        if (stop == 1) {
            cursorVisible = flagTrue;
            editText(raceFileName, 37, 10, 8, true, false, keyResult);
        } else if (stop == 2) {
            cursorVisible = flagTrue;
            editText(dataPath, 37, 11, 26, true, false, keyResult);
            dataPath = withFinalSlash(dataPath);
            clearErrorState();
            // The final slash is taken off for the change of directory, "/data/" becoming "/data",
            // but a lone "/" is passed whole, since nothing would be left of it.
            changeDirectory(dataPath.size() >= 2 ? dataPath.substr(0, dataPath.size() - 1) : dataPath);
            if (errorFlag) {
                clearErrorState();
                // The caller sees a failed change of directory as a cancelled dialog, so it does
                // not go on with a path that cannot be used.
                keyResult = endEscape;
                cursorVisible = flagFalse;
                return;
            }
        } else {
            buttonKey(title);
        }
        // The stops do not wrap round: Up on the name and Down on the button stay where they are.
        if (keyResult == endUp) stop = std::max(stop - 1, 1);
        if (keyResult == endDown || keyResult == endEnter) stop = std::min(stop + 1, 3);
        if (keyResult == endF4 || keyResult == endEscape) {
            cursorVisible = flagFalse;
            return;
        }
        if (keyResult == endEnter) {
            confirmName();
            cursorVisible = flagFalse;
            return;
        }
    }
}

void directoryScreen() {
    openScreen();
    setColours(normalForeground, windowBackground);
    cursorVisible = flagTrue;
    drawWindowAt(20, 11, 41, 2, " Current Directory ");
    putTextAt(12, 22, "Path     :");
    // Put back on Escape only; Enter or F4 keeps the new path for later loads and saves.
    const std::string kept = dataPath;
    for (;;) {
        editText(dataPath, 34, 12, 20, false, false, keyResult);
        dataPath = withFinalSlash(dataPath);
        if (keyResult == endEscape) {
            dataPath = kept;
            cursorVisible = flagFalse;
            return;
        }
        // Any other way of leaving the field, such as Up or Down, starts the edit again, as there
        // is no second field.
        if (keyResult == endEnter || keyResult == endF4) break;
    }
    cursorVisible = flagFalse;
    openScreen();
    // Cleared first so that the tests after the listing see only its own failure.
    clearErrorState();
    listDirectory(dataPath, raceFileExtension);
    if (errorNumber == errorFileNotFound) {
        showMessage("Directory", "No sailing results files could be found.", "Press any Key", "", "");
        pause();
    } else if (errorFlag == 0) {
        putText("Press any key...");
        pause();
    }
    // Any other failure (a path that is not there, say) the trap has told,
    // and it has had its key.
    clearErrorState();
    setColours(normalForeground, windowBackground);
}

// An action that returns true closes the menu; false shows it again. The order of actions must
// match the items of fileMenuTable.
void fileMenu(std::span<const FileMenuAction> actions) {
    std::int16_t selection = 1;
    for (;;) {
        // Loaded and drawn anew on each pass, because an action's dialog has drawn over the
        // screen.
        loadMenu(fileMenuTable);
        openScreen();
        const std::int16_t choice = selectMenu(selection);
        // Choices count from 1, so with four actions a choice of 5 closes the menu and a choice of
        // 4 runs actions[3].
        if (choice > static_cast<std::int16_t>(actions.size())) return;
        if (actions[static_cast<std::size_t>(choice - 1)]()) return;
    }
}

}  // namespace halvex
