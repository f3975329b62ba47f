// Values separated by commas or tabs, as spreadsheets and published lists
// write them (CSV after RFC 4180), read into rows and written for a
// spreadsheet to take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvex {

struct DelimitedRow {
    int line;  // the line of the text the row starts on, from 1
    std::vector<std::string> fields;
};

// The rows of a text whose values stand between delimiters (',' for CSV,
// '\t' for a tab-separated list). A UTF-8 byte order mark at the start is
// dropped; a row ends at CRLF, LF or CR; a value in double quotes may hold
// the delimiter, line ends and doubled double quotes ("" for one); a quote
// that is never closed takes the rest of the text. A blank line is a row of
// one empty value; a line end at the end of the text starts no row.
std::vector<DelimitedRow> delimitedRows(std::string_view text, char delimiter);

// True for a row whose every value is blanks and tabs, or empty: a line a
// spreadsheet leaves between rows, which the readers pass over.
bool blankRow(const DelimitedRow& row);

// One value of a CSV line: as it is, or in double quotes (each double quote
// inside doubled) when it holds a comma, a double quote or a line end.
std::string csvField(std::string_view value);

// Whether a text shown with its control characters as "?" must stand in
// double quotes on a CSV line: it holds a comma or a double quote. One pass
// over the text, where find_first_of would search the set for each
// character; the exports ask it of every value.
constexpr bool needsCsvQuotes(std::string_view text) {
    for (char ch : text) {
        if (ch == ',' || ch == '"') return true;
    }
    return false;
}

// How a CSV field writes the program's characters beyond ASCII: in UTF-8,
// as spreadsheets read them, or as the program's own code page 437 bytes,
// as the race file holds them.
enum class CsvCharacters { utf8, codePage437 };

// A text of the program's (code page 437) as a spreadsheet should take it:
// control characters as "?" as in every listing; a "'" before the first
// character that is not a blank when that is "=", "+", "-" or "@", so that
// no spreadsheet runs the text as a formula (nor one that trims blanks);
// and in double quotes, each double quote inside doubled, when it holds a
// comma or a double quote. Every CSV the program writes writes its texts
// through here.
void appendCsvTextField(std::string& out, std::string_view text, CsvCharacters characters = CsvCharacters::utf8);
// The same as a text of its own.
std::string csvTextField(std::string_view text, CsvCharacters characters = CsvCharacters::utf8);

// The values joined by commas, and the line ended with CRLF.
std::string csvRecord(const std::vector<std::string>& fields);

}  // namespace halvex
