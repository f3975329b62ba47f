// Reading a published Portsmouth Number list into the classes of the class
// table. A class name goes into the table as the competitor editor will
// look for it: the editor compares a boat's class in capitals with its
// blanks removed against the table's names with their blanks removed, so a
// name in small letters would never be found, and two names that differ
// only in blanks or letter case are one class.
#include "files/class_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "core/delimited.h"
#include "core/text.h"
#include "errors/notice.h"
#include "platform/cp437.h"
#include "platform/program_files.h"

namespace halvex {

namespace {

constexpr std::size_t classNameWidth = 20;

// The words of a header, in the compared form (capitals, no blanks).
constexpr std::string_view classHeadings[] = {"CLASS", "CLASSNAME", "BOATCLASS"};
constexpr std::string_view numberHeadings[] = {"PN", "NUMBER", "RATING", "PORTSMOUTHNUMBER", "PY"};

bool oneOf(std::string_view word, std::span<const std::string_view> words) {
    for (std::string_view w : words) {
        if (w == word) return true;
    }
    return false;
}

bool startsNote(std::string_view line) {
    const auto first = line.find_first_not_of(blankOrTab);
    return first != std::string_view::npos && line[first] == '#';
}

// The text with every note line emptied, its line end kept, so that the
// rows keep the line numbers of the list, and a quote in a note cannot take
// the lines after it into one value.
std::string withoutNotes(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (!startsNote(line)) kept += line;
        std::size_t next = end;
        if (next < text.size()) next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        kept += text.substr(end, next - end);
        at = next;
    }
    return kept;
}

std::string codePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The UTF-8 character at the start of text and its length; nothing for a
// byte that starts no character there.
struct Utf8Character {
    char32_t code;
    std::size_t length;
};
std::optional<Utf8Character> firstCharacter(std::string_view text) {
    const auto [code, length] = decodeUtf8At(text, 0);
    if (length == 0) return std::nullopt;
    return Utf8Character{code, length};
}

// A list's text shown on standard error, in quotes, as every message there
// shows outside text.
std::string shown(std::string_view text) { return "\"" + terminalText(text) + "\""; }

// The class name of a row in code page 437, or why the table cannot hold
// it: a character code page 437 lacks, or one that is a control character
// there (the table's file is lines of text, and a line end in a name would
// split it).
std::optional<std::string> nameInCodePage(std::string_view name, std::string& refusal) {
    std::string bytes;
    for (std::size_t at = 0; at < name.size();) {
        const auto character = firstCharacter(name.substr(at));
        if (!character) {
            refusal = "the class name is not UTF-8 text (is the list saved in another character set?)";
            return std::nullopt;
        }
        const std::string_view piece = name.substr(at, character->length);
        std::string byte;
        if (!utf8ToCp437(piece, byte)) {
            refusal = shown(name) + " holds " + shown(piece) + " (" + codePoint(character->code) +
                      "), which the program's character set (code page 437) lacks";
            return std::nullopt;
        }
        const auto b = static_cast<unsigned char>(byte[0]);
        if (b < 32 || b == 127) {
            const std::string what =
                character->code < 32 || character->code == 127 ? "a control character" : shown(piece);
            refusal = shown(name) + " holds " + what + " (" + codePoint(character->code) +
                      "), which a class name cannot hold";
            return std::nullopt;
        }
        bytes += byte;
        at += character->length;
    }
    return bytes;
}

// The number of a row, or why it is none.
std::optional<std::int16_t> numberOf(std::string_view field, std::string& refusal) {
    const std::string text = trimBlanks(field, blankOrTab);
    if (text.empty()) {
        refusal = "no number";
        return std::nullopt;
    }
    const bool negative = text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        refusal = shown(text) + " is not a number";
        return std::nullopt;
    }
    long value = 0;
    for (char digit : digits) value = std::min(value * 10 + (digit - '0'), 100000L);  // past any number
    if (negative) value = -value;
    if (value < lowestHandicap || value > highestHandicap) {
        refusal = text + " is outside " + std::to_string(lowestHandicap) + " to " + std::to_string(highestHandicap);
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

// Which columns hold the class and the number.
struct Columns {
    std::size_t name = 0;
    std::size_t number = 1;
};

// The columns a header names; false when the row is no header.
bool headerColumns(const DelimitedRow& row, Columns& columns, std::vector<ListRemark>& refusals) {
    std::optional<std::size_t> name;
    std::optional<std::size_t> number;
    for (std::size_t k = 0; k < row.fields.size(); ++k) {
        const std::string word = comparedForm(trimBlanks(row.fields[k], blankOrTab));
        if (!name && oneOf(word, classHeadings)) name = k;
        if (!number && oneOf(word, numberHeadings)) number = k;
    }
    if (!name && !number) return false;
    if (!name) refusals.push_back({row.line, "the header names no class column (Class, Class Name or Boat Class)"});
    if (!number) {
        refusals.push_back(
            {row.line, "the header names no number column (PN, Number, Rating, Portsmouth Number or PY)"});
    }
    columns = {name.value_or(0), number.value_or(1)};
    return true;
}

}  // namespace

char classListDelimiter(std::string_view fileName, std::string_view text) {
    const std::string name = capitals(fileName);
    if (name.ends_with(".CSV")) return ',';
    if (name.ends_with(".TSV") || name.ends_with(".TAB")) return '\t';
    const std::string kept = withoutNotes(text);
    for (const DelimitedRow& row : delimitedRows(kept, '\t')) {
        if (!blankRow(row)) return row.fields.size() > 1 ? '\t' : ',';
    }
    return ',';
}

ClassListReading readClassList(std::string_view text, char delimiter) {
    ClassListReading reading;
    text = text.substr(0, text.find(dosEndOfFile));
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    Columns columns;
    bool headerLooked = false;
    // Each class by its compared form: the line that gave it, and where it
    // stands among the classes.
    struct Given {
        int line;
        std::size_t index;
    };
    std::map<std::string, Given> given;
    bool tooMany = false;
    for (const DelimitedRow& row : delimitedRows(withoutNotes(text), delimiter)) {
        if (blankRow(row)) continue;
        if (!headerLooked) {
            headerLooked = true;
            if (headerColumns(row, columns, reading.refusals)) {
                if (!reading.refusals.empty()) return reading;
                continue;
            }
        }
        const auto field = [&](std::size_t k) { return k < row.fields.size() ? std::string_view(row.fields[k]) : ""; };
        std::string refusal;
        std::optional<std::string> name;
        const std::string listed = trimBlanks(field(columns.name), blankOrTab);
        if (listed.empty()) {
            reading.refusals.push_back({row.line, "no class name"});
        } else if (name = nameInCodePage(listed, refusal); !name) {
            reading.refusals.push_back({row.line, refusal});
        }
        const auto number = numberOf(field(columns.number), refusal);
        if (!number) reading.refusals.push_back({row.line, refusal});
        if (!name || !number) continue;

        std::string held = capitals(*name);
        if (held.size() > classNameWidth) {
            held = trimTrailingBlanks(held.substr(0, classNameWidth));
            reading.changes.push_back({row.line, shown(listed) + " is cut to " + shown(cp437ToUtf8(held))});
        }
        if (held == "0") {
            reading.refusals.push_back(
                {row.line, "\"0\" cannot name a class: the class table keeps it for an empty entry"});
            continue;
        }
        const std::string key = removeBlanks(held);
        if (auto before = given.find(key); before != given.end()) {
            const HandicapEntry& first = reading.classes[before->second.index];
            const std::string again = shown(listed) + " is the class of line " + std::to_string(before->second.line);
            if (first.handicapNumber == *number) {
                reading.changes.push_back({row.line, again + " again, kept once"});
            } else {
                reading.refusals.push_back({row.line, again + " (" + std::to_string(first.handicapNumber) +
                                                          ") with another number, " + std::to_string(*number)});
            }
            continue;
        }
        if (reading.classes.size() == maxClasses) {
            if (!tooMany) {
                reading.refusals.push_back(
                    {row.line, "one class more than the " + std::to_string(maxClasses) + " the class table holds"});
            }
            tooMany = true;
            continue;
        }
        given[key] = {row.line, reading.classes.size()};
        reading.classes.push_back({held, *number});
    }
    if (reading.classes.empty() && reading.refusals.empty()) reading.refusals.push_back({0, "no class in the list"});
    return reading;
}

}  // namespace halvex
