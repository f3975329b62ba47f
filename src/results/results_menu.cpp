// The results menu: calculate, then view or print the ranked list.
#include "results/results_menu.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "core/time_values.h"
#include "errors/error_trap.h"
#include "platform/platform.h"
#include "results/calculate.h"
#include "results/listing.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

const EntryColumns screenColumnsOfEntry = {29, 40, 51, 62, 71, "-"};
const EntryColumns printerColumnsOfEntry = {28, 39, 50, 61, 70, ""};

const std::string printerLineEnd = "\r\n";

void drawPageHeader(std::int16_t page) {
    openScreen();
    char pageText[16];
    std::snprintf(pageText, sizeof pageText, " PAGE: %2d", static_cast<int>(page));
    putTextAt(1, 1, " RESULTS for " + printableText(raceName) + " DATE: " + printableText(raceDate) + pageText);
    putTextAt(3, 1, " Pos Helm/                  SailNo     Class/     Elapsed    Correct  Time    ");
    putTextAt(4, 1, "     Crew                              PN         Time       Time     Diff.   ");
    putTextAt(5, 1, std::string(79, '='));
    moveCursor(6, 1);
}

void showLine(const std::string& line) {
    putText(line);
    // A line that filled column 80 has already moved the cursor on.
    if (cursorColumn() != 1) newLine();
}

// Star mode lists a result-code entry with its elapsed time and "ERROR".
ListedEntry asShownOnScreen(ListedEntry entry) {
    if (starMode && entry.resultCode) {
        entry.elapsedText = formatTime(static_cast<float>(competitors[entry.competitor].elapsedTime));
        entry.correctedText = "ERROR";
    }
    return entry;
}

void printLine(std::string_view line) { printerWrite(std::string(line) + printerLineEnd); }

}  // namespace

std::vector<std::string> printoutLines() {
    // An empty line first: sending it tells whether the printer is there.
    std::vector<std::string> lines = {
        "",
        "     RESULTS for: " + printableText(raceName),
        "            DATE: " + printableText(raceDate),
        "Race Officer/OOD: " + printableText(raceOfficer),
        " Handicap System: RYA PY",
        "        Filename: " + printableText(dataPath + raceFileName + raceFileExtension),
        " ",
        " ",
        " Pos Helm/                 SailNo     Class/     Elapsed    Correct  Time",
        "     Crew                             PN         Time       Time     Diff.",
        std::string(79, '='),
    };
    for (const ListedEntry& entry : listedEntries(lapCorrection)) {
        for (std::string& line : entryLines(entry, printerColumnsOfEntry)) lines.push_back(std::move(line));
    }
    lines.push_back(formFeed);
    return lines;
}

std::string printoutText() {
    std::string text;
    for (const std::string& line : printoutLines()) text += line + printerLineEnd;
    return text;
}

bool viewResults() {
    std::int16_t page = 1;
    drawPageHeader(page);
    for (const ListedEntry& entry : listedEntries(lapCorrection)) {
        for (const std::string& line : entryLines(asShownOnScreen(entry), screenColumnsOfEntry)) showLine(line);
        if (cursorRow() + 3 > 24) {
            putText(" Press any key for NEXT PAGE [F4 or ESC to EXIT] >>>");
            const std::string key = waitKey();
            if (key == keyCodes.f4 || key == keyCodes.escape) return false;
            ++page;
            drawPageHeader(page);
        }
    }
    newLine();
    putText("END. Press any key...");
    pause();
    return true;
}

void printResults() {
    const std::vector<std::string> lines = printoutLines();
    clearErrorState();
    printLine(lines.front());
    if (errorNumber == errorDeviceTimeout) {
        // The printer is not there: the trap has told the user. Nothing of
        // this failure may count against a later file step.
        clearErrorState();
        return;
    }
    showProgress("Printing...", "Printing Results...");
    for (std::size_t i = 1; i < lines.size(); ++i) printLine(lines[i]);
    // Failures later in the list were each reported as they happened.
    clearErrorState();
}

void resultsMenu() {
    loadMenu(resultsMenuTable);
    if (!calculateResults()) return;
    std::int16_t choice = 1;
    for (;;) {
        openScreen();
        switch (selectMenu(choice)) {
            case 1:
                if (!viewResults()) return;
                break;
            case 2:
                printResults();
                break;
            default:
                return;
        }
    }
}

}  // namespace halvex
