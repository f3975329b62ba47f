// Delimited values as spreadsheets and published lists write them, and CSV
// values as a spreadsheet must take them.
#include "core/delimited.h"

#include <gtest/gtest.h>

namespace halvex {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Keeps only the values of each row, so that the reading cases compare texts alone; the line
// numbers have a test of their own below.
Rows fieldsOf(const std::vector<DelimitedRow>& rows) {
    Rows fields;
    for (const auto& row : rows) fields.push_back(row.fields);
    return fields;
}

TEST(DelimitedRows, ReadAsSpreadsheetsWriteThem) {
    // clang-format off
    const struct {
        const char* why;
        std::string_view text;
        char delimiter;
        // A blank line still gives a row, holding one empty value, while an empty text gives no
        // row at all. In ",,\n\nz\n" the "z" is therefore the third row, after a row of three
        // empty values and a row of one.
        Rows rows;
    } cases[] = {
        {"a byte order mark and CRLF", "\xEF\xBB\xBFHelm,Class\r\nAnne,Laser\r\n", ',', {{"Helm", "Class"}, {"Anne", "Laser"}}},
        {"a last line without its end", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"old Mac line ends", "a\rb\r", ',', {{"a"}, {"b"}}},
        {"a quoted comma and doubled quotes", "\"Walker, Anne\",\"The \"\"Kite\"\"\"\n", ',', {{"Walker, Anne", "The \"Kite\""}}},
        {"a line end inside quotes", "\"two\r\nlines\",x\n", ',', {{"two\r\nlines", "x"}}},
        {"empty values and a blank line", ",,\n\nz\n", ',', {{"", "", ""}, {""}, {"z"}}},
        {"a quote inside a value is a quote", "12\" ruler,x\n", ',', {{"12\" ruler", "x"}}},
        {"an unclosed quote takes the rest", "\"open,\nstill\n", ',', {{"open,\nstill\n"}}},
        {"tabs, with commas as text", "Laser\t1100\nGP14, old\t1130\n", '\t', {{"Laser", "1100"}, {"GP14, old", "1130"}}},
        {"nothing", "", ',', {}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(fieldsOf(delimitedRows(c.text, c.delimiter)), c.rows) << c.why;
}

TEST(DelimitedRows, EachRowKnowsTheLineItStartsOn) {
    const auto rows = delimitedRows("h\r\n\"a\nb\"\nc\n\nd", ',');
    std::vector<int> lines;
    for (const auto& row : rows) lines.push_back(row.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST(CsvFields, QuotedWhereNeededAndNeverAFormula) {
    // clang-format off
    const struct {
        // Bytes of code page 437, compared with UTF-8 fields. A literal is broken after "\x81"
        // because the "b" and "e" that follow are hex digits and would be read into the escape.
        std::string_view text;
        const char* field;
    } cases[] = {
        {"Anne Walker", "Anne Walker"},
        {"Walker, Anne", "\"Walker, Anne\""},
        {"The \"Kite\"", "\"The \"\"Kite\"\"\""},
        {"=1+2", "'=1+2"},
        {"+44 7700", "'+44 7700"},
        {"-3", "'-3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"=A1,B1", "\"'=A1,B1\""},
        {"a=b", "a=b"},
        {"\x81" "ber\x07", "\xC3\xBC" "ber?"},
        {"a\r\nb\x7f", "a??b?"},  // line ends shown as "?" need no quotes
        {"\x01=1", "?=1"},           // shown as "?", so no formula
        {"  -3 ", "  '-3 "},         // a spreadsheet that trims blanks still meets the guard
        {"   ", "   "},
        {"\xdb\"", "\"\xE2\x96\x88\"\"\""},
        {"", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(csvTextField(c.text), c.field) << c.text;
        std::string line = "1,";
        // Starts from a record half written: the quotes and the apostrophe must go round the new
        // field alone, and "1," must stay as it was.
        appendCsvTextField(line, c.text);
        EXPECT_EQ(line, "1," + std::string(c.field)) << c.text;
    }
    // The CSV export keeps the race file's own bytes beyond ASCII.
    EXPECT_EQ(csvTextField("=\x81"
                           "ber,\x07\"",
                           CsvCharacters::codePage437),
              "\"'=\x81"
              "ber,?\"\"\"");
    // Unlike csvTextField, csvField puts no apostrophe before the minus, so a negative number
    // stays a number in the spreadsheet.
    EXPECT_EQ(csvField("-3"), "-3");
    EXPECT_EQ(csvRecord({"1", "", "x"}), "1,,x\r\n");
}

}  // namespace
}  // namespace halvex
