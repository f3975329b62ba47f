// Whole-screen expectations.
#include "support/expect_screen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "support/screen_test.h"

namespace halvex {

namespace {

// What parseGrid makes of one expectation, with the closing "|" taken off each row. Only while
// problem is empty are there exactly screenRows rows, so checkScreen looks at problem before it
// indexes them.
struct Grid {
    std::vector<std::string> rows;
    int cursorRow = 0;  // 0: no cursor line, so the cursor is hidden
    int cursorColumn = 0;
    std::string problem;  // what is wrong with the expectation itself
};

// Splits an expectation into its rows; the blank lines a raw string literal
// starts and ends with are not rows.
Grid parseGrid(const std::string& text) {
    Grid grid;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // The last character alone makes a line a row, so a "|" or "^" further left is screen
        // content. This test comes first, or a row showing a single "^" could be taken for the
        // cursor line.
        if (!line.empty() && line.back() == '|') {
            line.pop_back();
            grid.rows.push_back(line);
            continue;
        }
        // A blank line without its "|" is skipped anywhere in the text, so a blank row that lost
        // its bar shows up below as a wrong row count.
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        std::size_t caret = line.find('^');
        // A cursor line needs a row above it and may occur once; a second one falls through to the
        // problem below. Only blanks stand before the "^", so its byte index is its column less
        // one, even under a row with multi-byte characters: "    ^" after the third row gives row
        // 3, column 5.
        if (caret != std::string::npos && line.find_first_not_of(' ') == caret && line.find_last_not_of(' ') == caret &&
            !grid.rows.empty() && grid.cursorRow == 0) {
            grid.cursorRow = static_cast<int>(grid.rows.size());
            grid.cursorColumn = static_cast<int>(caret) + 1;
            continue;
        }
        grid.problem = "line " + std::to_string(lineNumber) +
                       " is neither a row ending in \"|\" nor the one line with a \"^\" under the cursor";
        return grid;
    }
    if (grid.rows.size() != static_cast<std::size_t>(screenRows)) {
        grid.problem = "it has " + std::to_string(grid.rows.size()) + " rows, not " + std::to_string(screenRows);
    }
    return grid;
}

// Writes the screen in the form parseGrid reads, so the output can serve as the next expectation.
// The leading newline puts the first row on a line of its own after the opening of the raw string.
std::string actualRows() {
    std::string text = "\n";
    for (int r = 1; r <= screenRows; ++r) {
        text += rowText(r) + "|\n";
        if (screen.cursorShown && r == screen.cursorRow) {
            text += std::string(static_cast<std::size_t>(screen.cursorColumn - 1), ' ') + "^\n";
        }
    }
    return text;
}

// The legend given, and a fresh letter for every colour pair it lacks.
ColourLegend completeLegend(const ColourLegend& given) {
    ColourLegend legend = given;
    std::map<std::string, char> letterOf;
    // emplace keeps the first letter it meets for a colour pair, so when two letters stand for the
    // same colours the lower one in map order is used.
    for (const auto& [letter, colours] : given) letterOf.emplace(colours, letter);
    const std::string_view spare = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // next only moves forward, past letters the legend already holds. With 'a' given, the first
    // missing pair gets 'b', and the one after it 'c' unless that is given too.
    std::size_t next = 0;
    for (int r = 1; r <= screenRows; ++r) {
        for (int c = 1; c <= screenColumns; ++c) {
            std::string colours = coloursAt(r, c);
            if (letterOf.count(colours) != 0) continue;
            while (next < spare.size() && legend.count(spare[next]) != 0) ++next;
            char letter = next < spare.size() ? spare[next] : '?';
            legend[letter] = colours;
            letterOf.emplace(colours, letter);
        }
    }
    return legend;
}

// Needs a legend that covers every colour pair on the screen, as completeLegend returns: the
// lookup by [] would put a null character in the grid for a pair without a letter.
std::string actualColours(const ColourLegend& legend) {
    std::map<std::string, char> letterOf;
    for (const auto& [letter, colours] : legend) letterOf.emplace(colours, letter);
    std::string text = "\n";
    for (int r = 1; r <= screenRows; ++r) {
        for (int c = 1; c <= screenColumns; ++c) text += letterOf[coloursAt(r, c)];
        text += "|\n";
    }
    return text;
}

// Writes the legend as a C++ initialiser, to be pasted in beside the grids. The text is longer
// than its opening brace once an entry is in, which is when a comma is due.
std::string legendText(const ColourLegend& legend) {
    std::string text = "{";
    for (const auto& [letter, colours] : legend) {
        if (text.size() > 1) text += ", ";
        text += std::string("{'") + letter + "', \"" + colours + "\"}";
    }
    return text + "}";
}

std::string cursorText(int row, int column, bool shown) {
    if (!shown) return "hidden";
    return "at row " + std::to_string(row) + ", column " + std::to_string(column);
}

// Collects the differences in one message instead of stopping at the first, and still checks the
// colours when the rows cannot be read. colours and legend are both null or both set.
void checkScreen(const std::string& rows, const std::string* colours, const ColourLegend* legend, const char* file,
                 int line) {
    std::ostringstream faults;
    Grid expected = parseGrid(rows);
    if (!expected.problem.empty()) {
        faults << "The expected rows cannot be read: " << expected.problem << ".\n";
    } else {
        for (int r = 1; r <= screenRows; ++r) {
            const std::string& want = expected.rows[static_cast<std::size_t>(r - 1)];
            std::string have = rowText(r);
            if (want != have) {
                faults << "row " << r << " expected: " << want << "|\n"
                       << "row " << r << " actual:   " << have << "|\n";
            }
        }
        bool wantShown = expected.cursorRow != 0;
        // The position counts only when the cursor is expected to be shown; a hidden cursor may be
        // anywhere.
        if (wantShown != screen.cursorShown ||
            (wantShown && (expected.cursorRow != screen.cursorRow || expected.cursorColumn != screen.cursorColumn))) {
            faults << "cursor expected " << cursorText(expected.cursorRow, expected.cursorColumn, wantShown)
                   << ", actual " << cursorText(screen.cursorRow, screen.cursorColumn, screen.cursorShown) << "\n";
        }
    }
    if (colours != nullptr) {
        Grid grid = parseGrid(*colours);
        // parseGrid accepts a cursor line in any grid, so a colour grid that has one is refused
        // here.
        if (grid.problem.empty() && grid.cursorRow != 0) grid.problem = "a colour grid has no cursor line";
        // The loop ends at the first problem found. The comparison further down relies on these
        // checks: each row has one single-byte letter for each column, and legend->at finds every
        // letter instead of throwing.
        for (int r = 1; grid.problem.empty() && r <= screenRows; ++r) {
            const std::string& letters = grid.rows[static_cast<std::size_t>(r - 1)];
            if (letters.size() != static_cast<std::size_t>(screenColumns)) {
                grid.problem = "row " + std::to_string(r) + " has " + std::to_string(letters.size()) + " letters";
            }
            for (char letter : letters) {
                if (grid.problem.empty() && legend->count(letter) == 0) {
                    grid.problem = std::string("the legend has no '") + letter + "'";
                }
            }
        }
        if (!grid.problem.empty()) {
            faults << "The expected colours cannot be read: " << grid.problem << ".\n";
        } else {
            for (int r = 1; r <= screenRows; ++r) {
                const std::string& letters = grid.rows[static_cast<std::size_t>(r - 1)];
                for (int c = 1; c <= screenColumns; ++c) {
                    const std::string& want = legend->at(letters[static_cast<std::size_t>(c - 1)]);
                    if (want != coloursAt(r, c)) {
                        faults << "row " << r << ", column " << c << " has the colours " << coloursAt(r, c) << ", not "
                               << want << "\n";
                        // One fault a row is enough: a whole bar in the wrong colour would
                        // otherwise give a line for each of its cells.
                        break;
                    }
                }
            }
        }
    }
    if (faults.str().empty()) return;
    // The screen is printed as the arguments of an expectScreen call. The legend is completed
    // first, so that colours the test did not foresee get letters too.
    faults << "\nThe screen as it is:\nR\"(" << actualRows() << ")\"";
    if (colours != nullptr) {
        ColourLegend full = completeLegend(*legend);
        faults << ", R\"(" << actualColours(full) << ")\", " << legendText(full);
    }
    // Reported at the caller's file and line, and not fatal: the test goes on after it.
    ADD_FAILURE_AT(file, line) << faults.str();
}

}  // namespace

void expectScreen(const std::string& rows, const char* file, int line) {
    checkScreen(rows, nullptr, nullptr, file, line);
}

void expectScreen(const std::string& rows, const std::string& colours, const ColourLegend& legend, const char* file,
                  int line) {
    checkScreen(rows, &colours, &legend, file, line);
}

}  // namespace halvex
