// Reading the boats from a spreadsheet's CSV export.
#include "files/entries_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/delimited.h"
#include "core/text.h"
#include "platform/cp437.h"

namespace halvex {

namespace {

// The values of a boat that a spreadsheet may hold, in the order the
// problems of a row are told.
enum Column { helmColumn, crewColumn, sailNumberColumn, classColumn, handicapColumn, fleetColumn, columnCount };

// Several names may lead to one column. readHeader looks for an exact match with the compared form
// of a header cell, so a name entered here with small letters or a blank would not be found.
struct ColumnName {
    const char* name;  // in capitals, without blanks, as header names are compared
    Column column;
};

// The names the program's own --table export writes, and the ones club
// spreadsheets commonly use instead.
const ColumnName columnNames[] = {
    {"HELM", helmColumn},         {"HELMNAME", helmColumn},         {"CREW", crewColumn},   {"CREWNAME", crewColumn},
    {"SAILNO", sailNumberColumn}, {"SAILNUMBER", sailNumberColumn}, {"CLASS", classColumn}, {"PN", handicapColumn},
    {"RATING", handicapColumn},   {"FLEET", fleetColumn},
};

// The label goes into the messages of valueOf and readHeader. A width of 0 turns off the length
// check in valueOf, since the PN is judged by its range in handicapProblem.
struct ColumnValue {
    const char* label;  // as a problem names the value
    std::size_t width;  // what the race file holds; 0 for the PN
};

const ColumnValue columnValues[columnCount] = {
    {"helm", 20}, {"crew", 20}, {"sail number", 10}, {"class", 20}, {"PN", 0}, {"fleet", 20},
};

constexpr const char* columnsNeeded =
    "it must name the columns: Helm, and SailNo or Class, with Crew and PN where the spreadsheet has them";

// Column places count from 0, so 0 cannot stand for a missing column.
constexpr int noColumn = -1;
using ColumnPlaces = std::array<int, columnCount>;

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool blankValue(std::string_view value) { return trimBlanks(value, blankOrTab).empty(); }

// The UTF-8 character that starts at text[at], or "" when the bytes there
// are not UTF-8 (a spreadsheet saved in another character set).
std::string_view characterAt(std::string_view text, std::size_t at) {
    return text.substr(at, decodeUtf8At(text, at).second);
}

bool controlCharacter(char ch) {
    // Without the cast, bytes from 128 up would be negative where char is signed and would count
    // as control characters.
    const auto b = static_cast<std::uint8_t>(ch);
    return b < 32 || b == 127;
}

// A value as the race file keeps it, in code page 437, or the problem that
// keeps it out.
struct Value {
    // Used only when problem is empty; otherwise it may be cut short or too wide.
    std::string text;
    std::string problem;
};

// The steps build on each other: the blanks go first so that the guard is found at the start,
// control characters are refused before the conversion, and the width is measured last, on the
// converted text. The first problem found ends the work, so a value has one problem at most.
Value valueOf(std::string_view field, const ColumnValue& column) {
    std::string utf8Text = trimBlanks(field, blankOrTab);
    // The guard an export sets before a text a spreadsheet would take for
    // a formula is no part of the name.
    if (utf8Text.size() >= 2 && utf8Text[0] == '\'' &&
        std::string_view("=+-@").find(utf8Text[1]) != std::string_view::npos) {
        utf8Text.erase(0, 1);
    }
    const std::string label = std::string("the ") + column.label + " ";
    Value value;
    for (char ch : utf8Text) {
        if (controlCharacter(ch)) {
            value.problem = label + "holds a line break, a tab or another control character";
            return value;
        }
    }
    if (!utf8ToCp437(utf8Text, value.text)) {
        // What was taken is the text up to the character that failed.
        const std::size_t at = cp437ToUtf8(value.text).size();
        const std::string_view character = characterAt(utf8Text, at);
        // An empty answer means the bytes are no UTF-8 character at all, which calls for saving
        // the file differently; otherwise one sound character can be named.
        if (character.empty()) {
            value.problem = label + "holds bytes that are not UTF-8 after " + quoted(utf8Text.substr(0, at)) +
                            " (save the spreadsheet as CSV in UTF-8)";
        } else {
            value.problem = label + quoted(utf8Text) + " holds " + quoted(character) + ", which code page 437 lacks";
        }
        return value;
    }
    // Code page 437 shows its control bytes as graphic characters; typed
    // in a name they would be control characters in the race file.
    for (char ch : value.text) {
        if (controlCharacter(ch)) {
            value.problem = label + quoted(utf8Text) + " holds " + quoted(cp437ToUtf8(std::string(1, ch))) +
                            ", which a race file cannot keep";
            return value;
        }
    }
    // One character is one byte in code page 437, so this counts characters: an "ë" takes one
    // place here, though two bytes in UTF-8.
    if (column.width > 0 && value.text.size() > column.width) {
        value.problem = label + quoted(utf8Text) + " is " + std::to_string(value.text.size()) +
                        " characters; the race file holds " + std::to_string(column.width);
    }
    return value;
}

// A whole number of the Portsmouth scale, or why the text is none.
std::string handicapProblem(const std::string& text, std::int16_t& handicap) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    const std::string said = "the PN " + quoted(cp437ToUtf8(text));
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return said + " is not a number";
    }
    if (number != std::floor(number)) return said + " is not a whole number";
    if (number < lowestHandicap || number > highestHandicap) {
        return said + " is outside " + std::to_string(lowestHandicap) + " to " + std::to_string(highestHandicap);
    }
    handicap = static_cast<std::int16_t>(number);
    return {};
}

// Which column holds each value, from the header; problems when the header
// does not name the columns needed, or names one value twice.
ColumnPlaces readHeader(const DelimitedRow& header, std::vector<EntriesProblem>& problems) {
    ColumnPlaces places;
    places.fill(noColumn);
    // Collects the header cells as the user wrote them, so that a message can show what was found,
    // as in "Helm", "Boat".
    std::string named;
    for (std::size_t k = 0; k < header.fields.size(); ++k) {
        const std::string& field = header.fields[k];
        named += (named.empty() ? "" : ", ") + quoted(trimBlanks(field, blankOrTab));
        const std::string name = comparedForm(field);
        for (const ColumnName& known : columnNames) {
            if (name != known.name) continue;
            int& place = places[known.column];
            // The first column with a meaning keeps it. A second one, such as Helm and HelmName
            // together, is a problem, because either might hold the right values.
            if (place != noColumn) {
                problems.push_back({header.line, "two columns, " + quoted(header.fields[place]) + " and " +
                                                     quoted(field) + ", both hold the " +
                                                     columnValues[known.column].label});
            } else {
                place = static_cast<int>(k);
            }
        }
    }
    const std::string tail = "; " + std::string(columnsNeeded) + " (it names " + named + ")";
    // The two complaints share one chain, so a header lacking everything is told once, with the
    // needed columns in the tail.
    if (places[helmColumn] == noColumn) {
        problems.push_back({header.line, "the first line names no Helm column" + tail});
    } else if (places[sailNumberColumn] == noColumn && places[classColumn] == noColumn) {
        problems.push_back({header.line, "the first line names neither a SailNo nor a Class column" + tail});
    }
    return places;
}

// The fleet of that name, compared as class names are, numbered from 1:
// the fleet first met under the name, or a new one while the race has room
// for it. 0, and a problem, past that.
std::int16_t fleetNamed(const std::string& name, std::vector<std::string>& fleetNames, std::string& problem) {
    const std::string key = comparedForm(name);
    for (std::size_t k = 0; k < fleetNames.size(); ++k) {
        if (comparedForm(fleetNames[k]) == key) return static_cast<std::int16_t>(k + 1);
    }
    if (fleetNames.size() == maxFleets) {
        std::string named;
        for (const std::string& fleet : fleetNames) named += (named.empty() ? "" : ", ") + cp437ToUtf8(fleet);
        problem = "the fleet " + quoted(cp437ToUtf8(name)) + " would be a seventh; a race holds at most " +
                  std::to_string(maxFleets) + " fleets (" + named + ")";
        return 0;
    }
    fleetNames.push_back(name);
    return static_cast<std::int16_t>(fleetNames.size());
}

// Once a row names a fleet, a boat without one is refused: a fleet of the
// rules' choosing could be one whose start the boat does not sail. A race of one
// fleet, named or not, puts no boat in it by hand.
void checkFleets(EntriesReading& reading, const std::vector<int>& linesWithoutFleet) {
    if (reading.fleetNames.size() == 1) {
        for (ImportedBoat& boat : reading.boats) boat.entry.fleet = 0;
    }
    if (reading.fleetNames.empty() || linesWithoutFleet.empty()) return;
    for (int line : linesWithoutFleet) reading.problems.push_back({line, "names no fleet, where other rows name one"});
    std::stable_sort(reading.problems.begin(), reading.problems.end(),
                     [](const EntriesProblem& a, const EntriesProblem& b) { return a.line < b.line; });
}

}  // namespace

EntriesReading readEntries(std::string_view text) {
    EntriesReading reading;
    const std::vector<DelimitedRow> rows = delimitedRows(text, ',');
    std::size_t next = 0;
    while (next < rows.size() && blankRow(rows[next])) ++next;
    if (next == rows.size()) {
        reading.problems.push_back({0, "holds no line naming the columns; " + std::string(columnsNeeded)});
        return reading;
    }
    const DelimitedRow& header = rows[next++];
    const ColumnPlaces places = readHeader(header, reading.problems);
    if (!reading.problems.empty()) return reading;

    std::size_t boatsSeen = 0;
    std::vector<int> linesWithoutFleet;  // of the boats read
    for (; next < rows.size(); ++next) {
        const DelimitedRow& row = rows[next];
        if (blankRow(row)) continue;
        auto problem = [&](const std::string& said) { reading.problems.push_back({row.line, said}); };
        bool extraValues = false;
        for (std::size_t k = header.fields.size(); k < row.fields.size(); ++k) {
            extraValues |= !blankValue(row.fields[k]);
        }
        if (extraValues) {
            problem("holds " + std::to_string(row.fields.size()) + " values where the first line names " +
                    std::to_string(header.fields.size()) + " columns (a comma in a value that is not in quotes?)");
        }
        ImportedBoat boat{row.line, {}};
        Competitor& entry = boat.entry;
        bool named = false;
        bool sound = !extraValues;
        for (int column = 0; column < columnCount; ++column) {
            const int place = places[column];
            if (place == noColumn || static_cast<std::size_t>(place) >= row.fields.size()) continue;
            const Value value = valueOf(row.fields[place], columnValues[column]);
            if (!value.problem.empty()) {
                problem(value.problem);
                sound = false;
                continue;
            }
            if (value.text.empty()) continue;
            if (column == fleetColumn) {
                std::string why;
                entry.fleet = fleetNamed(value.text, reading.fleetNames, why);
                if (!why.empty()) {
                    problem(why);
                    sound = false;
                }
                continue;
            }
            named = true;
            switch (column) {
                case helmColumn: entry.helm = value.text; break;
                case crewColumn: entry.crew = value.text; break;
                case sailNumberColumn: entry.sailNo = value.text; break;
                case classColumn: entry.boatClass = value.text; break;
                default:
                    if (const std::string why = handicapProblem(value.text, entry.handicap); !why.empty()) {
                        problem(why);
                        sound = false;
                    }
                    break;
            }
        }
        if (!named && sound) {
            problem("names no boat: it has no helm, crew, sail number, class or PN");
            continue;
        }
        if (++boatsSeen == maxCompetitors + 1) {
            problem("is boat " + std::to_string(boatsSeen) + ": a race holds at most " +
                    std::to_string(maxCompetitors) + " boats");
        }
        if (sound && boatsSeen <= maxCompetitors) {
            if (places[fleetColumn] != noColumn && entry.fleet == 0) linesWithoutFleet.push_back(row.line);
            reading.boats.push_back(boat);
        }
    }
    checkFleets(reading, linesWithoutFleet);
    return reading;
}

std::vector<std::string> problemLines(const std::vector<EntriesProblem>& problems) {
    std::vector<std::string> lines;
    for (const EntriesProblem& problem : problems) {
        // With 23 problems, 20 are told and the last line reads "and 3 more problems"; with
        // exactly 20 the loop ends before any counting line is added.
        if (lines.size() == mostProblemsTold) {
            const std::size_t more = problems.size() - mostProblemsTold;
            lines.push_back("and " + std::to_string(more) + " more problem" + (more == 1 ? "" : "s"));
            break;
        }
        lines.push_back(problem.line > 0 ? "line " + std::to_string(problem.line) + ": " + problem.text : problem.text);
    }
    return lines;
}

bool classTableNeeded(const EntriesReading& reading) {
    for (const ImportedBoat& boat : reading.boats) {
        // A boat with neither PN nor class does not ask for the table, since there is nothing to
        // look up.
        if (boat.entry.handicap == 0 && !boat.entry.boatClass.blank()) return true;
    }
    return false;
}

// What it finds comes back as notes, not in reading.problems, so a missing number does not refuse
// the import. Boats are changed in place, and only where a number above or below 0 was found.
std::vector<EntriesProblem> handicapsFromClassTable(EntriesReading& reading) {
    std::vector<EntriesProblem> notes;
    for (ImportedBoat& boat : reading.boats) {
        Competitor& entry = boat.entry;
        // A PN given in the spreadsheet wins over the class table.
        if (entry.handicap != 0) continue;
        if (entry.boatClass.blank()) {
            notes.push_back({boat.line, "the boat has neither a PN nor a class; its PN is left empty"});
            continue;
        }
        const std::string className = "class " + cp437ToUtf8(entry.boatClass.trimmed());
        const std::optional<std::int16_t> handicap = classHandicap(entry.boatClass.stored());
        // No entry and an entry of 0 both leave the PN empty, but are told apart because the
        // officer would look for the cause in different places.
        if (!handicap) {
            notes.push_back({boat.line, className + " is not in the class table; its PN is left empty"});
        } else if (*handicap == 0) {
            notes.push_back({boat.line, className + " has no number in the class table; its PN is left empty"});
        } else {
            entry.handicap = *handicap;
        }
    }
    return notes;
}

void startRaceOfBoats(const EntriesReading& reading) {
    blankRace();
    starMode = flagFalse;
    // Each fleet takes the other boats, as a new fleet does: every boat of
    // the spreadsheet is put in its own by hand.
    if (!reading.fleetNames.empty()) fleetCount = static_cast<std::int16_t>(reading.fleetNames.size());
    for (std::size_t k = 0; k < reading.fleetNames.size(); ++k) fleets[k + 1].name = reading.fleetNames[k];
    const std::vector<ImportedBoat>& boats = reading.boats;
    for (std::size_t k = 0; k < boats.size() && k < maxCompetitors; ++k) competitors[k + 1] = boats[k].entry;
}

}  // namespace halvex
