// Reading and writing delimited values.
#include "core/delimited.h"

#include "core/race_data.h"
#include "core/text.h"

namespace halvex {

// Turns delimited text into rows, and values back into CSV lines. Reading is one pass with a
// single position: each character goes to the last value of the row being built, and a quoted
// stretch has a loop of its own, so that delimiters and line ends in it are plain text. For
// writing, each value is first put into its CSV form, quoted where needed, and csvRecord then
// joins the values untouched. Nothing is kept between calls.
std::vector<DelimitedRow> delimitedRows(std::string_view text, char delimiter) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::vector<DelimitedRow> rows;
    int line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        DelimitedRow row{line, {std::string()}};
        bool rowEnded = false;
        while (at < text.size() && !rowEnded) {
            const char ch = text[at];
            std::string& value = row.fields.back();
            // A quote opens a quoted value where nothing has been gathered yet; in ab"c it is an
            // ordinary character. What follows the closing quote joins the same value, so "ab"c
            // gives abc.
            if (ch == '"' && value.empty()) {
                // A quoted value, up to the quote that is not doubled.
                for (++at; at < text.size(); ++at) {
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            value += '"';
                            ++at;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    // A CRLF inside quotes counts once, at its LF, so the rows after it keep their
                    // true line numbers.
                    if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))) {
                        ++line;
                    }
                    value += text[at];
                }
                continue;
            }
            ++at;
            if (ch == delimiter) {
                // The next value exists from its delimiter on, so a line of "a," gives two values,
                // the second empty.
                row.fields.emplace_back();
            } else if (ch == '\r' || ch == '\n') {
                if (ch == '\r' && at < text.size() && text[at] == '\n') ++at;
                ++line;
                rowEnded = true;
            } else {
                value += ch;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string csvField(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
    std::string quoted = "\"";
    for (char ch : value) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

namespace {

bool formulaStart(char ch) { return ch == '=' || ch == '+' || ch == '-' || ch == '@'; }
bool doubleQuote(char ch) { return ch == '"'; }

}  // namespace

void appendCsvTextField(std::string& out, std::string_view text, CsvCharacters characters) {
    // Line ends are shown as "?", so only a comma or a quote needs quotes.
    const bool quoted = needsCsvQuotes(text);
    if (quoted) out += '"';
    // The guard goes after the leading blanks, where a reader that trims
    // them still finds it, and where the entries import takes it off again.
    if (const std::size_t first = text.find_first_not_of(' ');
        first != std::string_view::npos && formulaStart(text[first])) {
        // Two blanks and then =A,B come out as an opening quote, the two blanks, ', =A,B and the
        // closing quote.
        out.append(text.substr(0, first));
        out += '\'';
        text.remove_prefix(first);
    }
    // In the code page form the bytes from 128 up come here too, so the quote is tested for before
    // it is doubled.
    const auto escapeQuote = [](std::string& shown, char ch) {
        shown += ch;
        if (ch == '"') shown += '"';
    };
    if (characters == CsvCharacters::utf8) {
        appendShownText(out, text, doubleQuote, escapeQuote);
    } else {
        // The bytes beyond ASCII go through as they are.
        appendShownText(
            out, text, [](char ch) { return ch == '"' || static_cast<unsigned char>(ch) >= 128; }, escapeQuote);
    }
    if (quoted) out += '"';
}

std::string csvTextField(std::string_view text, CsvCharacters characters) {
    std::string out;
    out.reserve(text.size() + 2);
    appendCsvTextField(out, text, characters);
    return out;
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) line += ',';
        line += fields[k];
    }
    return line + "\r\n";
}

bool blankRow(const DelimitedRow& row) {
    for (const std::string& value : row.fields) {
        if (!blanksSkipped(value, blankOrTab).empty()) return false;
    }
    return true;
}

}  // namespace halvex
