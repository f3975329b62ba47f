// Arbitrary bytes as the race files of a series: split before each line that
// starts a race file's header, the pieces written as R1.HVX, R2.HVX ... and
// scored by halvex --series in each of its forms. Nothing may crash or
// hang; the three forms must agree on the exit status, and on the races and
// boats; and each must be well formed: nothing on standard output unless
// the series was written, every message one line of its own, the table's
// lines as many as its races and boats, the CSV's records as many as its
// boats with a field for each column, and the page's text escaped.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/race_data.h"
#include "fuzz_folder.h"
#include "program/series_mode.h"

namespace {

// What one run of the series wrote, and its exit status.
struct SeriesRun {
    int status = 0;
    std::string out, err;
};

// The words, standard output and standard error kept in memory for the
// run. (Standard output and error are plain variables in the GNU C
// library; the fuzzer and the sanitizers keep writing to the real ones.)
SeriesRun runSeriesOn(const std::vector<std::string>& words) {
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    FILE* const realOut = stdout;
    FILE* const realErr = stderr;
    stdout = open_memstream(&outText, &outSize);
    stderr = open_memstream(&errText, &errSize);
    if (stdout == nullptr || stderr == nullptr) abort();
    SeriesRun run;
    run.status = halvex::runSeries(words);
    std::fclose(stdout);
    std::fclose(stderr);
    stdout = realOut;
    stderr = realErr;
    run.out.assign(outText, outSize);
    run.err.assign(errText, errSize);
    free(outText);
    free(errText);
    return run;
}

[[noreturn]] void fail(const char* what, const SeriesRun& run) {
    std::fprintf(stderr, "%s (status %d)\n--- standard output:\n%s\n--- standard error:\n%s\n", what, run.status,
                 run.out.c_str(), run.err.c_str());
    abort();
}

void failIf(bool wrong, const char* what, const SeriesRun& run) {
    if (wrong) fail(what, run);
}

// Valid UTF-8 without control characters but the line ends `allowed`.
bool shownText(std::string_view text, std::string_view allowed) {
    for (std::size_t k = 0; k < text.size();) {
        const auto b = static_cast<unsigned char>(text[k]);
        if (b < 0x80) {
            if ((b < 32 || b == 127) && allowed.find(text[k]) == std::string_view::npos) return false;
            ++k;
            continue;
        }
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (length == 0 || b > 0xF4 || k + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[k + i]) & 0xC0) != 0x80) return false;
        }
        k += length;
    }
    return true;
}

std::vector<std::string_view> linesOf(std::string_view text, std::string_view end) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t at = text.find(end);
        if (at == std::string_view::npos) {
            lines.push_back(text);  // not ended: told by the caller
            break;
        }
        lines.push_back(text.substr(0, at));
        text.remove_prefix(at + end.size());
    }
    return lines;
}

// Messages on standard error: whole lines, each the program's.
void checkMessages(const SeriesRun& run) {
    failIf(!run.err.empty() && run.err.back() != '\n', "a message without its line end", run);
    failIf(!shownText(run.err, "\n"), "a control character or broken UTF-8 in a message", run);
    for (std::string_view line : linesOf(run.err, "\n")) {
        failIf(line.substr(0, 8) != "halvex: ", "a message line that is not the program's", run);
    }
}

// The table: "Series standings: R races, B boats, ...", a blank line, a
// line for each race, a blank line, the heading and a line for each boat.
// Gives the races and the boats.
std::pair<int, int> checkText(const SeriesRun& run) {
    const std::string_view text = run.out;
    int races = 0;
    int boats = 0;
    failIf(std::sscanf(run.out.c_str(), "Series standings: %d race%*[s,] %d boat", &races, &boats) != 2,
           "the table does not begin with its summary", run);
    // A race may be scored with no boat entered (a result code alone).
    failIf(races < 1 || boats < 0, "standings of no race", run);
    failIf(text.back() != '\n' || !shownText(text, "\n"), "the table is not whole lines of shown text", run);
    const std::vector<std::string_view> lines = linesOf(text, "\n");
    failIf(lines.size() != static_cast<std::size_t>(races + boats) + 4, "the table's lines do not fit its summary",
           run);
    failIf(!lines[1].empty() || !lines[static_cast<std::size_t>(races) + 2].empty(), "a blank line missing", run);
    for (std::size_t k = static_cast<std::size_t>(races) + 3; k < lines.size(); ++k) {
        failIf(lines[k].empty() || lines[k].back() == ' ', "a line of the table empty or ending in a blank", run);
    }
    return {races, boats};
}

// The fields of one CSV record; false when it is not one.
bool csvFields(std::string_view record, std::vector<std::string>& fields) {
    fields.assign(1, std::string());
    bool quoted = false;
    for (std::size_t k = 0; k < record.size(); ++k) {
        const char ch = record[k];
        if (quoted) {
            if (ch != '"') {
                fields.back() += ch;
            } else if (k + 1 < record.size() && record[k + 1] == '"') {
                fields.back() += '"';
                ++k;
            } else {
                quoted = false;
                if (k + 1 < record.size() && record[k + 1] != ',') return false;
            }
        } else if (ch == ',') {
            fields.emplace_back();
        } else if (ch == '"') {
            if (!fields.back().empty()) return false;
            quoted = true;
        } else {
            fields.back() += ch;
        }
    }
    return !quoted;
}

void checkCsv(const SeriesRun& run, int races, int boats) {
    failIf(!shownText(run.out, "\r\n"), "a control character or broken UTF-8 in the CSV", run);
    failIf(run.out.size() < 2 || run.out.substr(run.out.size() - 2) != "\r\n", "the CSV does not end a record", run);
    const std::vector<std::string_view> records = linesOf(run.out, "\r\n");
    failIf(records.size() != static_cast<std::size_t>(boats) + 1, "the CSV's records are not its boats", run);
    std::string heading = "Rank,SailNo,Helm,Crew,Class";
    for (int r = 1; r <= races; ++r) heading += ",R" + std::to_string(r);
    heading += ",Total,Nett";
    failIf(records[0] != heading, "the CSV's heading is not the races'", run);
    std::vector<std::string> fields;
    for (std::size_t k = 1; k < records.size(); ++k) {
        failIf(records[k].find_first_of("\r\n") != std::string_view::npos, "a line end inside a CSV record", run);
        failIf(!csvFields(records[k], fields), "a CSV record with a stray quote", run);
        failIf(fields.size() != static_cast<std::size_t>(races) + 7, "a CSV record with a field too many or few", run);
        for (const std::string& field : fields) {
            failIf(!field.empty() && std::string_view("=+-@").find(field.front()) != std::string_view::npos,
                   "a CSV field a spreadsheet would take for a formula", run);
        }
    }
}

// The page's rows (the heading's and one for each boat), each "<" a tag's
// and each "&" an entity's.
void checkPage(const SeriesRun& run, int boats) {
    const std::string_view page = run.out;
    failIf(page.substr(0, 15) != "<!DOCTYPE html>", "the page does not begin with its doctype", run);
    failIf(page.find("</html>") == std::string_view::npos, "the page does not end", run);
    failIf(!shownText(page, "\n"), "a control character or broken UTF-8 in the page", run);
    std::size_t rows = 0;
    for (std::size_t at = page.find("<tr>"); at != std::string_view::npos; at = page.find("<tr>", at + 1)) ++rows;
    failIf(rows != static_cast<std::size_t>(boats) + 1, "the page's rows are not its boats", run);
    for (std::size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at + 1)) {
        const char next = at + 1 < page.size() ? page[at + 1] : ' ';
        failIf(!((next >= 'a' && next <= 'z') || next == '/' || next == '!'), "a \"<\" of the text not escaped", run);
    }
    for (std::size_t at = page.find('&'); at != std::string_view::npos; at = page.find('&', at + 1)) {
        const std::string_view rest = page.substr(at);
        bool entity = false;
        for (std::string_view name : {"&amp;", "&lt;", "&gt;", "&quot;"}) {
            entity = entity || rest.substr(0, name.size()) == name;
        }
        failIf(!entity, "a \"&\" of the text not escaped", run);
    }
}

// The pieces of the input, each starting at a line that starts a race file
// (but the first, which starts where the input does).
std::vector<std::string_view> raceFilesIn(std::string_view input) {
    constexpr std::string_view header = "HVX RESULTS FILE";
    std::vector<std::string_view> files;
    std::size_t start = 0;
    for (std::size_t at = input.find(header, 1); at != std::string_view::npos; at = input.find(header, at + 1)) {
        if (input[at - 1] != '\n') continue;
        files.push_back(input.substr(start, at - start));
        start = at;
    }
    files.push_back(input.substr(start));
    return files;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) abort();
    std::fclose(f);
}

void removeRaceFiles(std::size_t count) {
    for (std::size_t k = 1; k <= count; ++k) {
        unlink((fuzzing::startFolder() + "/R" + std::to_string(k) + ".HVX").c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::prepareStartFolder();
    const std::vector<std::string_view> pieces =
        raceFilesIn(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> files;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        files.push_back(fuzzing::startFolder() + "/R" + std::to_string(k + 1) + ".HVX");
        writeFile(files.back(), pieces[k]);
    }

    // The same series in each form, each with discards of its own.
    const std::vector<std::vector<std::string>> options = {
        {}, {"--format", "csv", "--discards", "0"}, {"--format=html", "--discards=3:1,5:2"}};
    std::vector<SeriesRun> runs;
    for (const std::vector<std::string>& words : options) {
        halvex::resetRaceData();
        std::vector<std::string> all = words;
        all.insert(all.end(), files.begin(), files.end());
        runs.push_back(runSeriesOn(all));
        const SeriesRun& run = runs.back();
        checkMessages(run);
        failIf(run.status < 0 || run.status > 2, "an exit status the series never gives", run);
        failIf(run.status != runs.front().status, "the forms of one series end otherwise", run);
        failIf(run.status != 0 && !run.out.empty(), "a series refused, yet written", run);
        failIf(run.status != 0 && run.err.empty(), "a series refused without a word", run);
        failIf(run.status == 0 && run.out.empty(), "a series written as nothing", run);
    }
    if (runs.front().status == 0) {
        const auto [races, boats] = checkText(runs[0]);
        checkCsv(runs[1], races, boats);
        checkPage(runs[2], boats);
    }
    removeRaceFiles(files.size());
    return 0;
}
