// The class handicap table and its editor. The file holds 200 entries of
// two lines, the class name and its number; the editor shows one entry at a
// time and on leaving puts the table in order of class name and saves it
// when it changed. The editor's keys and its key bar are one table.
#include "entry/handicaps.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/race_data.h"
#include "core/text.h"
#include "core/version.h"
#include "errors/error_trap.h"
#include "errors/notice.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "ui/fields.h"
#include "ui/key_table.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

constexpr int labelColumn = 22;
constexpr FieldPlace namePlace = {12, 34, 20};
constexpr FieldPlace numberPlace = {13, 34, 4};
constexpr int classField = 1;
constexpr int numberField = 2;

// The start directory's own table first, else the one shipped with the
// program: beside the executable, or in the installation's data folder.
std::string fileToLoad() {
    const std::string own = pathIn(startDirectory(), handicapFileName);
    if (fileExists(own)) return own;
    const std::string programs = programDirectory();
    if (!programs.empty()) {
        for (const std::string& shipped :
             {pathIn(programs, handicapFileName), pathIn(pathIn(programs, shippedDataFromProgram), handicapFileName)}) {
            if (fileExists(shipped)) return shipped;
        }
    }
    return own;
}

// The whole number a number line starts with, after blanks. A line without
// one, or with one a 16-bit number cannot hold, gives 0 (no handicap)
// rather than some other class's number.
std::int16_t numberAtStart(std::string_view line) {
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    bool negative = false;
    if (line[i] == '+' || line[i] == '-') {
        negative = line[i] == '-';
        ++i;
    }
    long value = 0;
    bool digits = false;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        digits = true;
        value = value * 10 + (line[i] - '0');
        if (value > 32768) return 0;
    }
    if (!digits) return 0;
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return 0;
    return static_cast<std::int16_t>(value);
}

// The file as the officer knows it: the start directory's by its name
// alone, a shipped one by its path.
std::string fileAsTold(const std::string& path) {
    return path == pathIn(startDirectory(), handicapFileName) ? std::string(handicapFileName) : path;
}

// That the table is damaged, with the file and the count of classes read.
// A path too long for the box's 76 columns keeps its end, the file's name.
std::string threeColumns(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d", n);
    return text;
}

void drawEditor() {
    openScreen(Opening::withStatusLine);
    drawKeyBar(classTableKeys);
    std::int16_t column = 0;
    std::int16_t row = 0;
    drawWindow(column, row, 41, 5, "Record:    ", true);
    putTextAt(namePlace.row, labelColumn, "Class     :");
    putTextAt(numberPlace.row, labelColumn, "Handicap #:");
}

void drawEntry(int entry) {
    fieldColours(false);
    putTextAt(10, 30, threeColumns(entry));
    // The number's row is blanked as wide as the name's.
    const std::string blank(namePlace.width, ' ');
    putTextAt(namePlace.row, namePlace.column, blank);
    putTextAt(numberPlace.row, numberPlace.column, blank);
    putTextAt(namePlace.row, namePlace.column, handicapTable[entry].className.stored());
    putTextAt(numberPlace.row, numberPlace.column, std::to_string(handicapTable[entry].handicapNumber));
}

void editField(int entry, int field) {
    HandicapEntry& e = handicapTable[entry];
    if (field == classField) {
        std::string name = e.className.str();
        editText(name, namePlace.column, namePlace.row, namePlace.width, true, false, keyResult);
        e.className = capitals(name);
        return;
    }
    e.handicapNumber =
        editNumber(e.handicapNumber, numberPlace.column, numberPlace.row, numberPlace.width, true, keyResult);
    if (e.handicapNumber > 0) {
        checkRange(std::to_string(e.handicapNumber), lowestHandicap, highestHandicap, errorHandicapRange);
        if (errorFlag) clearErrorState();
    }
}

void exchange(int a, int b) {
    handicapTable[0] = handicapTable[a];
    handicapTable[a] = handicapTable[b];
    handicapTable[b] = handicapTable[0];
}

// Where the editor stands: the entry shown and the field being edited.
struct EditorPlace {
    int entry = 1;
    int field = classField;
};
EditorPlace editor;

// The table as the editor found it. Leaving saves only a table that is not
// the same any more: a start directory given a copy of an unchanged table
// would from then on hide the newer one a package upgrade installs.
std::array<HandicapEntry, maxClasses + 1> tableFound;

bool sameTable(const std::array<HandicapEntry, maxClasses + 1>& a, const std::array<HandicapEntry, maxClasses + 1>& b) {
    for (int k = 1; k <= maxClasses; ++k) {
        if (!(a[k].className == b[k].className) || a[k].handicapNumber != b[k].handicapNumber) return false;
    }
    return true;
}

AfterKey previousClass() {
    if (editor.entry > 1) drawEntry(--editor.entry);
    return AfterKey::stay;
}

AfterKey nextClass() {
    if (editor.entry < maxClasses) drawEntry(++editor.entry);
    return AfterKey::stay;
}

AfterKey toClassName() {
    editor.field = classField;
    return AfterKey::stay;
}

AfterKey toNumber() {
    editor.field = numberField;
    return AfterKey::stay;
}

AfterKey sortSaveAndLeave() {
    tidyHandicaps();
    if (!sameTable(handicapTable, tableFound)) saveHandicaps();
    return AfterKey::leave;
}

constexpr const char* otherClass = "show the previous or the next class";
constexpr const char* leaveTable = "sort the table, save it if it changed and go back";

const ScreenKey editorKeys[] = {
    {"Up", &KeyCodes::up, {}, "go to the class name", toClassName},
    {"Down", &KeyCodes::down, {}, "go to the handicap", toNumber},
    {"Enter", &KeyCodes::enter, {}, "go to the handicap", toNumber},
    {"F1", &KeyCodes::f1, {"F1 - Previous Class", 18, 0}, otherClass, previousClass},
    {"F2", &KeyCodes::f2, {"F2 - Next Class    ", 19, 0}, otherClass, nextClass},
    {"F4", &KeyCodes::f4, {"F4 - Return to Menu", 20, 0}, leaveTable, sortSaveAndLeave},
    {"Escape", &KeyCodes::escape, {}, leaveTable, sortSaveAndLeave},
};

}  // namespace

constinit const std::span<const ScreenKey> classTableKeys = editorKeys;

HandicapsRead loadHandicaps() {
    clearErrorState();
    const std::string file = fileToLoad();
    openForReading(file);
    if (errorFlag) {
        closeChannel();
        if (errorNumber == errorFileNotFound) {
            showMessage("Handicap file not found", "Unable to load handicap data", "", "Press any key.", "");
            pause();
        }
        clearErrorState();
        return {};
    }
    showProgress("Handicaps", "Loading Handicap Data...");
    HandicapsRead read{fileAsTold(file)};
    // Read into a copy: a file that fails part-way leaves the table as it was.
    auto table = handicapTable;
    for (int entry = 1; entry <= maxClasses && !endOfFile(); ++entry) {
        const std::string name = readLine();
        if (errorFlag) break;
        const bool noName = trimBlanks(name) == "0";
        const bool named = !noName && !isBlank(name);
        if (named) ++read.classes;
        if (!noName) table[entry].className = trimLeadingBlanks(name);
        // A last entry cut off after its name keeps the name, without a
        // number. A blank line there (one too many at the end) loses nothing.
        if (endOfFile()) {
            read.cutOff = named;
            break;
        }
        const std::string number = readLine();
        if (errorFlag) break;
        table[entry].handicapNumber = numberAtStart(number);
    }
    closeChannel();
    if (errorFlag) {
        clearErrorState();
        return {};
    }
    handicapTable = table;
    return read;
}

Notice cutOffTableNotice(const HandicapsRead& read) {
    constexpr std::size_t longestName = 48;
    std::string file = read.file;
    if (file.size() > longestName) file = "..." + file.substr(file.size() - (longestName - 3));
    const std::string count = read.classes == 1
                                  ? "1 class was read, without its number."
                                  : std::to_string(read.classes) + " classes were read, the last without its number.";
    return {"Class table damaged",
            {"The class table " + file + " is damaged:", "it ends in the middle of a class.", count},
            {anyKeySentence, 4}};
}

void tellHandicapsRead(const HandicapsRead& read) {
    if (!read.cutOff) return;
    Notice notice = cutOffTableNotice(read);
    widenFirstLine(notice);
    showNotice(notice);
    pause();
}

void editHandicaps() {
    editor = {};
    tableFound = handicapTable;
    keyResult = endNone;
    cursorVisible = flagTrue;
    drawEditor();
    drawEntry(editor.entry);
    for (;;) {
        editField(editor.entry, editor.field);
        if (actOnEnding(classTableKeys, keyResult) == AfterKey::leave) return;
    }
}

void tidyHandicaps() {
    // "0" is no name in the file. The entries without a name go behind the
    // named ones before the sort, rather than being sorted under a name of
    // their own: every name a field accepts could sort after that one.
    for (int k = 1; k <= maxClasses; ++k) {
        if (handicapTable[k].className.trimmed() == "0") handicapTable[k].className = "";
    }
    const auto named = std::stable_partition(handicapTable.begin() + 1, handicapTable.end(),
                                             [](const HandicapEntry& e) { return !e.className.blank(); });
    const auto lastNamed = static_cast<std::int16_t>(named - handicapTable.begin() - 1);
    if (lastNamed > 1) sortHandicaps(1, lastNamed);
}

void sortHandicaps(std::int16_t lo, std::int16_t hi) {
    if (lo < 1 || hi > maxClasses || lo > hi) return;
    int i = lo;
    int j = hi;
    const FixedText<20> pivot = handicapTable[(lo + hi) / 2].className;
    do {
        while (handicapTable[i].className.stored() < pivot.stored()) ++i;
        while (handicapTable[j].className.stored() > pivot.stored()) --j;
        if (j >= i) {
            exchange(i, j);
            ++i;
            --j;
        }
    } while (j >= i);
    if (lo < j) sortHandicaps(lo, static_cast<std::int16_t>(j));
    if (i < hi) sortHandicaps(static_cast<std::int16_t>(i), hi);
}

std::string handicapFileText() {
    std::string text;
    for (int k = 1; k <= maxClasses; ++k) {
        text += handicapTable[k].className.stored();
        text += "\r\n" + numberForm(handicapTable[k].handicapNumber) + "\r\n";
    }
    return text;
}

void setHandicaps(std::span<const HandicapEntry> classes) {
    for (int k = 1; k <= maxClasses; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        handicapTable[k] = index < classes.size() ? classes[index] : HandicapEntry{};
    }
    tidyHandicaps();
}

void saveHandicaps() {
    clearErrorState();
    replaceFile(pathIn(startDirectory(), handicapFileName), handicapFileText());
    if (errorFlag) clearErrorState();
}

}  // namespace halvex
