// Reading and writing delimited values.
#include "core/delimited.h"

#include "core/race_data.h"

namespace halvex {

// Reads delimited text into rows in a single forward pass, and builds CSV text for output. The
// reader keeps one position and one line counter; each row copies the counter as it starts, so a
// quoted value spanning lines moves the numbers of later rows. On the writing side, csvRecord
// joins its fields unchanged, so they must already have gone through csvField or csvTextField.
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
            // A quote opens a quoted value only while the value is empty; in 5"6 it is an ordinary
            // character. Text after the closing quote joins the same value, so "ab"c reads as abc.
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
                    // A CRLF inside quotes is counted once, at its LF; a CR counts by itself only
                    // when no LF follows.
                    if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))) {
                        ++line;
                    }
                    value += text[at];
                }
                continue;
            }
            ++at;
            if (ch == delimiter) {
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

void appendCsvTextField(std::string& out, std::string_view text) {
    // Line ends are shown as "?", so only a comma or a quote needs quotes.
    const bool quoted = needsCsvQuotes(text);
    if (quoted) out += '"';
    if (!text.empty()) {
        const char first = text.front();
        // The apostrophe goes inside the quotes: =1,2 is written as "'=1,2".
        if (first == '=' || first == '+' || first == '-' || first == '@') out += '\'';
    }
    appendShownText(
        out, text, [](char ch) { return ch == '"'; }, [](std::string& shown, char) { shown += "\"\""; });
    if (quoted) out += '"';
}

std::string csvTextField(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    appendCsvTextField(out, text);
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

}  // namespace halvex
