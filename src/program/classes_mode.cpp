// --classes: the class table made from a published list of Portsmouth
// numbers, without the terminal.
#include "program/classes_mode.h"

#include <cstdio>
#include <string>
#include <vector>

#include "entry/handicaps.h"
#include "files/class_list.h"
#include "platform/program_files.h"
#include "program/command_line.h"

namespace halvex {

namespace {

// A list that is no list at all would give a refusal for each of its
// lines: so many are told, and how many more there are.
constexpr std::size_t remarksTold = 30;

void tellRemarks(const std::string& path, const std::vector<ListRemark>& remarks, const char* more) {
    for (std::size_t k = 0; k < remarks.size() && k < remarksTold; ++k) {
        const ListRemark& remark = remarks[k];
        tell(path, {remark.line > 0 ? "line " + std::to_string(remark.line) + ": " + remark.text : remark.text});
    }
    if (remarks.size() > remarksTold) {
        tell(path, {std::to_string(remarks.size() - remarksTold) + " more lines " + more});
    }
}

int writeClassTable(const std::string& listPath) {
    // Read whole, since a row in quotes may take several lines.
    std::string text;
    if (!readListFile(listPath, text, "cannot be read as a class list, which is a regular file of at most 512 KB")) {
        return 1;
    }
    const ClassListReading reading = readClassList(text, classListDelimiter(listPath, text));
    if (!reading.refusals.empty()) {
        tellRemarks(listPath, reading.refusals, "refused");
        return tell(listPath, {std::string(handicapFileName) + " is not written"});
    }
    tellRemarks(listPath, reading.changes, "changed");
    setHandicaps(reading.classes);
    saveHandicaps();
    return 0;
}

}  // namespace

int runClassList(const std::string& listPath) {
    if (listPath.empty()) {
        std::fprintf(stderr,
                     "halvex: --classes needs the class list to read, for example: halvex --classes LIST.tsv\n");
        return 1;
    }
    return withFailuresTold(pathIn(startDirectory(), handicapFileName), [&] { return writeClassTable(listPath); });
}

}  // namespace halvex
