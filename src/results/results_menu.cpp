// The results menu: calculate, then view or print the ranked list.
#include "results/results_menu.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/race_data.h"
#include "core/time_values.h"
#include "errors/error_trap.h"
#include "platform/platform.h"
#include "results/calculate.h"
#include "results/listing.h"
#include "ui/key_table.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

const EntryColumns screenColumnsOfEntry = {29, 40, 51, 62, 71, "-"};
const EntryColumns printerColumnsOfEntry = {28, 39, 50, 61, 70, ""};

constexpr std::string_view printerLineEnd = "\r\n";

constexpr int firstEntryRow = 6;

// The two lines of column headings. A list that says each boat's fleet has
// it under the elapsed time, headed "Elapsed/" and "Fleet" as the helm's
// crew is under "Helm/".
struct ColumnHeadings {
    std::string first;
    std::string second;
};

ColumnHeadings columnHeadings(std::string first, std::string second, int elapsedColumn, bool fleetsShown) {
    if (fleetsShown) {
        const auto at = static_cast<std::size_t>(elapsedColumn - 1);
        first.replace(at, 8, "Elapsed/");
        second.replace(at, 5, "Fleet");
    }
    return {first, second};
}

// The listings the screen shows, for the keys of its pages.
const std::vector<ResultListing>* shownListings = nullptr;

AfterKey showLapTimes();

// clang-format off
const ScreenKey viewKeys[] = {
    {"F5", &KeyCodes::f5, {"F5 = Laps and lap times", 25, 0},
     "show each listed boat's laps and the time of each lap", showLapTimes},
};
// clang-format on

// The laps key is offered only where a listed boat has laps to show, so
// that a race without them looks as it always has.
bool lapsToShow() {
    if (shownListings == nullptr) return false;
    for (const ResultListing& listing : *shownListings) {
        for (const ListedEntry& entry : listing.entries) {
            const Competitor& c = competitors[entry.competitor];
            if (boatLaps(c) > 0 || !c.crossings.empty()) return true;
        }
    }
    return false;
}

// The time of each lap, as a list shows times.
std::vector<std::string> lapTimes(const Competitor& c) {
    std::vector<std::string> times;
    for (const std::int32_t lap : lapSeconds(c, c.crossings)) times.push_back(formatTime(static_cast<float>(lap)));
    if (times.empty()) times.emplace_back("-");
    return times;
}

constexpr int lapTimesColumn = 44;
constexpr std::size_t lapTimesOnALine = 4;
constexpr int lastLapRow = 23;

void drawLapsHeader(std::int16_t page) {
    openScreen();
    char pageText[16];
    std::snprintf(pageText, sizeof pageText, " PAGE: %2d", static_cast<int>(page));
    putTextAt(1, 1, " LAPS for " + printableText(raceName) + " DATE: " + printableText(raceDate) + pageText);
    putTextAt(3, 1, " Pos SailNo     Helm                 Laps  Lap times");
    putTextAt(4, 1, std::string(79, '='));
    moveCursor(5, 1);
}

// Each listed boat on a line of its own, its lap times running on under
// them when they are more than the line holds; any key back.
AfterKey showLapTimes() {
    std::int16_t page = 1;
    drawLapsHeader(page);
    for (const ResultListing& listing : *shownListings) {
        for (const ListedEntry& entry : listing.entries) {
            const Competitor& c = competitors[entry.competitor];
            const std::int16_t laps = entry.resultCode ? boatLaps(c) : lapsScoredOn(c);
            const std::vector<std::string> times = lapTimes(c);
            const int lines = static_cast<int>((times.size() + lapTimesOnALine - 1) / lapTimesOnALine);
            if (cursorRow() + lines > lastLapRow) {
                putTextAt(24, 1, " Press any key for NEXT PAGE [F4 or ESC to EXIT] >>>");
                const std::string key = waitKey();
                if (key == keyCodes.f4 || key == keyCodes.escape) return AfterKey::stay;
                drawLapsHeader(++page);
            }
            char lapsText[8];
            std::snprintf(lapsText, sizeof lapsText, "%4d", static_cast<int>(laps));
            const int row = cursorRow();
            putTextAt(row, 1,
                      std::string(entry.position.view()) + " " + printableText(c.sailNo.stored()) + " " +
                          printableText(c.helm.stored()) + " " + lapsText);
            for (std::size_t k = 0; k < times.size(); ++k) {
                putTextAt(row + static_cast<int>(k / lapTimesOnALine),
                          lapTimesColumn + static_cast<int>(k % lapTimesOnALine) * 9, times[k]);
            }
            moveCursor(row + lines, 1);
        }
    }
    putTextAt(24, 1, "END. Press any key...");
    pause();
    return AfterKey::stay;
}

// A key at a prompt of the list: the laps key shows the laps and brings
// the page back as it was; any other key is given back.
std::string promptKey() {
    for (;;) {
        std::string key = waitKey();
        const ScreenKey* action = lapsToShow() ? keyWithText(viewKeys, key) : nullptr;
        if (action == nullptr) return key;
        const ScreenBuffer page = screen;
        actOnKey(action);
        screen = page;
        showScreen();
    }
}

void drawPageHeader(std::int16_t page, const ResultList& list) {
    openScreen();
    char pageText[16];
    std::snprintf(pageText, sizeof pageText, " PAGE: %2d", static_cast<int>(page));
    putTextAt(1, 1, " RESULTS for " + printableText(raceName) + " DATE: " + printableText(raceDate) + pageText);
    std::string second;
    if (list.fleet != 0) {
        second = " FLEET: " + printableText(fleetName(list.fleet)) + " START: " + fleetStartText(list.fleet) + " ";
    }
    if (const std::string laps = lapRuleName(list); !laps.empty()) second += " Laps: " + printableText(laps);
    if (!second.empty()) putTextAt(2, 1, second);
    const ColumnHeadings headings =
        columnHeadings(" Pos Helm/                  SailNo     Class/     Elapsed    Correct  Time    ",
                       "     Crew                              PN         Time       Time     Diff.   ",
                       screenColumnsOfEntry.elapsed, list.fleetsShown);
    putTextAt(3, 1, headings.first);
    putTextAt(4, 1, headings.second);
    putTextAt(5, 1, std::string(79, '='));
    if (lapsToShow()) drawKeyBar(viewKeys);
    moveCursor(firstEntryRow, 1);
}

// The page prompt: false when the user leaves with F4 or Escape.
bool nextPage(std::int16_t& page) {
    putText(" Press any key for NEXT PAGE [F4 or ESC to EXIT] >>>");
    const std::string key = promptKey();
    if (key == keyCodes.f4 || key == keyCodes.escape) return false;
    ++page;
    return true;
}

void showLine(std::string_view line) {
    putText(line);
    // A line that filled column 80 has already moved the cursor on.
    if (cursorColumn() != 1) newLine();
}

// Star mode lists a result-code entry with its elapsed time and "ERROR".
ListedEntry asShownOnScreen(ListedEntry entry) {
    if (starMode && entry.resultCode) {
        entry.elapsedText = listedTime(static_cast<float>(competitors[entry.competitor].elapsedTime));
        entry.correctedText = listedWord("ERROR");
    }
    return entry;
}

// Each line of a text whose lines end with '\n', line end included.
template <class UseLine>
void forEachLine(std::string_view text, UseLine use) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        use(text.substr(0, end));
        text.remove_prefix(end);
    }
}

// A heading line of the printout: its words and the race's fields.
void appendHeading(std::string& text, std::string_view words, std::initializer_list<std::string_view> fields = {}) {
    text += words;
    for (std::string_view field : fields) appendPrintableText(text, field);
    text += printerLineEnd;
}

// How the list's laps were ranked, when it says so.
void appendLapsHeading(std::string& text, const ResultList& list) {
    if (const std::string laps = lapRuleName(list); !laps.empty()) appendHeading(text, "            Laps: ", {laps});
}

}  // namespace

std::string printoutText() {
    const std::vector<ResultListing> listings = resultListings(lapCorrection);
    std::string text;
    // Three lines of about 80 characters an entry, and the headings.
    text.reserve(1024 * (1 + listings.size()) + entryCount(listings) * 256);
    // An empty line first: sending it tells whether the printer is there.
    text += printerLineEnd;
    appendHeading(text, "     RESULTS for: ", {raceName});
    appendHeading(text, "            DATE: ", {raceDate});
    appendHeading(text, "Race Officer/OOD: ", {raceOfficer});
    appendHeading(text, " Handicap System: RYA PY");
    appendHeading(text, "        Filename: ", {dataPath, raceFileName, raceFileExtension});
    if (!listings.empty() && listings.front().list.fleet == 0) appendLapsHeading(text, listings.front().list);
    appendHeading(text, " ");
    appendHeading(text, " ");
    for (std::size_t n = 0; n < listings.size(); ++n) {
        const ResultList& list = listings[n].list;
        if (list.fleet != 0) {
            if (n > 0) {
                appendHeading(text, " ");
                appendHeading(text, " ");
            }
            appendHeading(text, "           FLEET: ", {fleetName(list.fleet)});
            appendHeading(text, "           START: ", {fleetStartText(list.fleet)});
            appendLapsHeading(text, list);
            appendHeading(text, " ");
        }
        const ColumnHeadings headings =
            columnHeadings(" Pos Helm/                 SailNo     Class/     Elapsed    Correct  Time",
                           "     Crew                             PN         Time       Time     Diff.",
                           printerColumnsOfEntry.elapsed, list.fleetsShown);
        appendHeading(text, headings.first);
        appendHeading(text, headings.second);
        appendHeading(text, std::string(79, '='));
        for (const ListedEntry& entry : listings[n].entries) {
            appendEntryLines(text, entry, printerColumnsOfEntry, printerLineEnd);
        }
    }
    text += formFeed;
    text += printerLineEnd;
    return text;
}

bool viewResults() {
    const std::vector<ResultListing> listings = resultListings(lapCorrection);
    shownListings = &listings;
    // Whichever way the list ends, the keys forget the listings.
    struct Forget {
        ~Forget() { shownListings = nullptr; }
    } forget;
    std::int16_t page = 1;
    drawPageHeader(page, listings.empty() ? ResultList{} : listings.front().list);
    std::string lines;
    for (std::size_t n = 0; n < listings.size(); ++n) {
        const ResultList& list = listings[n].list;
        // Each fleet begins a page of its own.
        if (n > 0) {
            if (cursorRow() > firstEntryRow && !nextPage(page)) return false;
            drawPageHeader(page, list);
        }
        for (const ListedEntry& entry : listings[n].entries) {
            lines.clear();
            appendEntryLines(lines, asShownOnScreen(entry), screenColumnsOfEntry, "\n");
            forEachLine(lines, [](std::string_view line) { showLine(line.substr(0, line.size() - 1)); });
            if (cursorRow() + 3 > 24) {
                if (!nextPage(page)) return false;
                drawPageHeader(page, list);
            }
        }
    }
    newLine();
    putText("END. Press any key...");
    promptKey();
    return true;
}

void printResults() {
    const std::string text = printoutText();
    const std::string_view probe(text.data(), text.find('\n') + 1);
    clearErrorState();
    printerWrite(probe);
    if (errorNumber == errorDeviceTimeout) {
        // The printer is not there: the trap has told the user. Nothing of
        // this failure may count against a later file step.
        clearErrorState();
        return;
    }
    showProgress("Printing...", "Printing Results...");
    forEachLine(std::string_view(text).substr(probe.size()), [](std::string_view line) { printerWrite(line); });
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
            case 2: printResults(); break;
            default: return;
        }
    }
}

}  // namespace halvex
