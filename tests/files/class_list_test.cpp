// Reading a published Portsmouth Number list: the classes a list with notes
// and a header gives, which columns a header names, each row that is
// refused with its line, the 200 classes the table holds, the delimiter a
// list is read with, and the table written from a list against the table
// the program saves.
#include "files/class_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "entry/handicaps.h"
#include "errors/error_trap.h"
#include "platform/program_files.h"
#include "program/classes_mode.h"
#include "support/screen_test.h"
#include "support/source_files.h"

namespace halvex {

// Printed by gtest when a comparison fails.
void PrintTo(const ListRemark& remark, std::ostream* out) { *out << "{" << remark.line << ", " << remark.text << "}"; }
// Comparing vectors of remarks needs this operator. It stands outside the unnamed namespace,
// beside the PrintTo for the same type, where lookup by argument type finds it from library
// templates.
bool operator==(const ListRemark& a, const ListRemark& b) { return a.line == b.line && a.text == b.text; }

namespace {

namespace fs = std::filesystem;

// A short form of a table entry, so that expected classes can be written as a name and a number
// without the padding.
struct Listed {
    std::string name;
    int number;
    bool operator==(const Listed&) const = default;
};

void PrintTo(const Listed& c, std::ostream* out) { *out << "{" << c.name << ", " << c.number << "}"; }

// Trims the blanks that pad className and keeps the reading's order, so comparisons check the
// order of the classes as well.
std::vector<Listed> classesOf(const ClassListReading& reading) {
    std::vector<Listed> listed;
    for (const HandicapEntry& e : reading.classes) listed.push_back({e.className.trimmed(), e.handicapNumber});
    return listed;
}

TEST(ClassList, ReadsAListWithNotesAndAHeader) {
    const ClassListReading reading = readClassList(sourceFileBytes("tests/files/fixtures/class_list.csv"), ',');
    EXPECT_EQ(reading.refusals, std::vector<ListRemark>{});
    // clang-format off
    const std::vector<Listed> expected = {
        {"ILCA 7", 1103},   {"29ER", 900},          {"DART 15, SPORT", 904},
        {"FLYING FIFTEEN SILVE", 1051}, {"SOLO", 1139}, {"RS 200", 1053},
        {"VAURIEN CAF\x82", 1150},  // é as code page 437 has it
    };
    // clang-format on
    EXPECT_EQ(classesOf(reading), expected);
    // Changes are told but do not refuse the list. The first name is cut to 20 characters, which
    // ends it at "SILVE". "RS200" equals "RS 200" because blanks do not tell classes apart, and
    // its number agrees, so it is dropped as a repeat.
    const std::vector<ListRemark> changes = {
        {9, R"x("Flying Fifteen Silver (2701-3400)" is cut to "FLYING FIFTEEN SILVE")x"},
        {12, R"("RS200" is the class of line 11 again, kept once)"},
    };
    EXPECT_EQ(reading.changes, changes);
}

TEST(ClassList, AHeaderNamesTheClassAndNumberColumnsElseTheyAreTheFirstTwo) {
    // clang-format off
    const struct {
        const char* text;
        char delimiter;
        std::vector<Listed> classes;
        std::vector<ListRemark> refusals;
    } cases[] = {
        {"Class,PN\nLaser,1103\n", ',', {{"LASER", 1103}}, {}},
        {"pn\tclass\n1103\tlaser\n", '\t', {{"LASER", 1103}}, {}},
        {"Notes,BOAT CLASS,Crew,Portsmouth Number\nx,Finn,1,1049\n", ',', {{"FINN", 1049}}, {}},
        {" Class Name ,Rating\nSolo,1139\n", ',', {{"SOLO", 1139}}, {}},
        {"Number,PY,Class\n1139,1000,Solo\n", ',', {{"SOLO", 1139}}, {}},  // the first number column
        {"Laser,1103,Notes\n", ',', {{"LASER", 1103}}, {}},
        {"Class,Yardstick\nLaser,1103\n", ',', {},
         {{1, "the header names no number column (PN, Number, Rating, Portsmouth Number or PY)"}}},
        {"# notes first\n\nBoat,PN\nLaser,1103\n", ',', {},
         {{3, "the header names no class column (Class, Class Name or Boat Class)"}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ClassListReading reading = readClassList(c.text, c.delimiter);
        EXPECT_EQ(classesOf(reading), c.classes);
        EXPECT_EQ(reading.refusals, c.refusals);
    }
}

// Each list has one row the table cannot take, after a good one where the
// line number shows that rows are counted as lines.
TEST(ClassList, RefusesEachRowTheTableCannotTakeWithItsLine) {
    // clang-format off
    const struct {
        const char* text;
        std::vector<ListRemark> refusals;
    } cases[] = {
        {"Laser,1103\nFinn,abc\n", {{2, R"("abc" is not a number)"}}},
        {"Laser,1103\nFinn,1049.5\n", {{2, R"("1049.5" is not a number)"}}},
        {"Laser,1103\nFinn,-\n", {{2, R"("-" is not a number)"}}},
        {"Laser,1103\nFinn,599\n", {{2, "599 is outside 600 to 1800"}}},
        {"Laser,1103\nFinn,1801\n", {{2, "1801 is outside 600 to 1800"}}},
        {"Laser,1103\nFinn,-1049\n", {{2, "-1049 is outside 600 to 1800"}}},
        {"Laser,1103\nFinn,99999999999999999999\n", {{2, "99999999999999999999 is outside 600 to 1800"}}},
        {"Laser,1103\nFinn,\xC2\x9B" "1049\xFF\n", {{2, R"("?1049?" is not a number)"}}},  // shown without controls
        {"Laser,1103\nFinn, \n", {{2, "no number"}}},
        {"Laser,1103\nFinn\n", {{2, "no number"}}},
        {"Laser,1103\n ,1049\n", {{2, "no class name"}}},
        {"Laser,1103\n,\n,abc\n", {{3, "no class name"}, {3, R"("abc" is not a number)"}}},
        {"# a note\n\nLaser,1103\r\nFinn,x\r\n", {{4, R"("x" is not a number)"}}},
        {"Laser,1103\rFinn,x\r", {{2, R"("x" is not a number)"}}},
        {"Laser,1103\nDevoti D\xE2\x80\x93Zero,1029\n",
         {{2, "\"Devoti D\xE2\x80\x93Zero\" holds \"\xE2\x80\x93\" (U+2013), which the program's character set "
              "(code page 437) lacks"}}},
        {"Laser,1103\nCaf\xE9,1000\n",
         {{2, "the class name is not UTF-8 text (is the list saved in another character set?)"}}},
        {"Laser,1103\nA\xC2\x85,1000\n",
         {{2, R"("A?" holds "?" (U+0085), which the program's character set (code page 437) lacks)"}}},
        {"Laser,1103\n\"A\tB\",1000\n", {{2, R"("A?B" holds a control character (U+0009), which a class name cannot hold)"}}},
        {"Laser,1103\n\"A\nB\",1000\n", {{2, R"("A?B" holds a control character (U+000A), which a class name cannot hold)"}}},
        // Code page 437 shows its line feed byte as this character.
        {"Laser,1103\nA\xE2\x97\x99,1000\n",
         {{2, "\"A\xE2\x97\x99\" holds \"\xE2\x97\x99\" (U+25D9), which a class name cannot hold"}}},
        {"Laser,1103\n0,1000\n", {{2, R"("0" cannot name a class: the class table keeps it for an empty entry)"}}},
        {"RS 200,1053\nrs200,1060\n", {{2, R"("rs200" is the class of line 1 (1053) with another number, 1060)"}}},
        {"Mirror Singlehanded A,1376\nMirror Singlehanded B,1364\n",
         {{2, R"("Mirror Singlehanded B" is the class of line 1 (1376) with another number, 1364)"}}},
        {"# only notes\n\n", {{0, "no class in the list"}}},
        {"", {{0, "no class in the list"}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ClassListReading reading = readClassList(c.text, ',');
        EXPECT_EQ(reading.refusals, c.refusals);
    }
}

TEST(ClassList, HoldsTwoHundredClassesAndRefusesTheOneMore) {
    std::string list = "Class,PN\n";
    // The numbers run from 601 to 800, inside the permitted 600 to 1800, so only the count of
    // classes can cause a refusal.
    for (int k = 1; k <= maxClasses; ++k) list += "Class " + std::to_string(k) + "," + std::to_string(600 + k) + "\n";
    // Class 7 was given 600 + 7 = 607 above, so this row repeats it in name and number and takes
    // no place in the table.
    list += "class 7," + std::to_string(607) + "\n";  // given again: no class more
    const ClassListReading full = readClassList(list, ',');
    EXPECT_EQ(full.refusals, std::vector<ListRemark>{});
    EXPECT_EQ(full.classes.size(), static_cast<std::size_t>(maxClasses));
    list += "One More,1000\nAnd Another,1000\n";
    const ClassListReading over = readClassList(list, ',');
    EXPECT_EQ(over.refusals,
              (std::vector<ListRemark>{{maxClasses + 3, "one class more than the 200 the class table holds"}}));
}

TEST(ClassList, TheDelimiterComesFromTheNameElseFromTheFirstRow) {
    // A .csv, .tsv or .tab ending decides in either case of letters, even against the text.
    // Otherwise the first row that is neither a note nor empty decides: a tab in it wins even
    // beside a comma, and a row without a tab, or no row at all, gives a comma. Tabs inside notes
    // do not count.
    const struct {
        const char* name;
        const char* text;
        char delimiter;
    } cases[] = {
        {"pn2027.csv", "Laser\t1103\n", ','},
        {"PN2027.CSV", "", ','},
        {"pn2027.tsv", "Laser,1103\n", '\t'},
        {"pn2027.Tab", "", '\t'},
        {"pn2027.txt", "# class\tPN\n\nLaser\t1103\n", '\t'},
        {"pn2027.txt", "# class\tPN\nLaser,1103\tx\n", '\t'},
        {"pn2027.txt", "# class\tPN\nLaser,1103\n", ','},
        {"pn2027", "", ','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.text);
        EXPECT_EQ(classListDelimiter(c.name, c.text), c.delimiter);
    }
}

// A quote in a note takes nothing with it, and a note may follow blanks.
TEST(ClassList, NotesAreWholeLines) {
    // The second note opens a quote and never closes it. If that quote counted, it would run over
    // the line end into the Laser row; the quote in the tab-indented note would do the same to
    // Finn.
    const ClassListReading reading =
        readClassList("# the \"Laser\" list\n  # \"indented\n\"Laser\",1103\n\t#,\"\nFinn,1049\n", ',');
    EXPECT_EQ(reading.refusals, std::vector<ListRemark>{});
    EXPECT_EQ(classesOf(reading), (std::vector<Listed>{{"LASER", 1103}, {"FINN", 1049}}));
}

// Runs the list mode on a file and reads back the handicap table it writes in the start directory,
// so tests can compare exact bytes.
class ClassTableFromList : public ScreenTest {
protected:
    fs::path start() const { return fs::path(startDirectory()); }
    std::string tableBytes() const {
        // Binary mode keeps the carriage returns that the table's lines end with. If the file
        // cannot be opened the result is an empty string, which fails the comparisons.
        std::ifstream in(start() / handicapFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int makeTable(const std::string& list) {
        // The status is held so that the trap can be installed again before returning; tests go on
        // to load and save through code that may raise errors.
        const int status = runClassList(list);
        installErrorTrap();  // the mode leaves no handler behind
        return status;
    }
};

// The file --classes writes is the table as the program saves it: loaded,
// tidied and saved again it is the same, byte for byte.
TEST_F(ClassTableFromList, IsWrittenAsTheProgramSavesTheTable) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(makeTable(sourceFile("tests/files/fixtures/class_list.csv")), 0);
    ::testing::internal::GetCapturedStderr();
    const std::string made = tableBytes();
    // Each of the 200 entries takes a name line and a number line, 400 in all. A wrong count ends
    // the test here, as the comparisons below would tell nothing more.
    ASSERT_EQ(std::count(made.begin(), made.end(), '\n'), 2 * maxClasses);
    // The first entry is 29 bytes: 20 for the padded name, 2 for its line end, 5 for the number
    // with its blanks and 2 more.
    EXPECT_EQ(made.substr(0, 29), "29ER                \r\n 900 \r\n");
    // Emptying the table makes sure that what is compared below came from the file and was not
    // left in memory by the list mode.
    handicapTable = {};
    EXPECT_TRUE(run(loadHandicaps));
    tidyHandicaps();
    // Compared before saving, so a difference made by loading or tidying is told apart from one
    // made by writing the file.
    EXPECT_EQ(handicapFileText(), made);
    saveHandicaps();
    EXPECT_EQ(tableBytes(), made);
}

TEST_F(ClassTableFromList, HoldsTheClassesInOrderOfNameAndBlankEntriesAfterThem) {
    const fs::path list = start() / "list.tsv";
    // The unnamed stream is destroyed at the end of this statement, which closes the file and
    // writes it out before makeTable reads it. The .tsv name selects the tab.
    std::ofstream(list, std::ios::binary) << "Class\tPN\ntopper\t1369\n\xC3\x89toile\t1200\n29er\t900\n";
    EXPECT_EQ(makeTable(list.string()), 0);
    // Names are in capitals and sorted by their code page 437 bytes: "2" is 0x32, "T" is 0x54 and
    // É is 0x90, so the accented name comes last and not among the E's.
    std::string expected =
        "29ER                \r\n 900 \r\nTOPPER              \r\n 1369 \r\n"
        "\x90TOILE              \r\n 1200 \r\n";
    // Three classes are filled, so entries 4 to 200 are blank: 20 spaces for the name and a zero
    // for the number.
    for (int k = 4; k <= maxClasses; ++k) expected += std::string(20, ' ') + "\r\n 0 \r\n";
    EXPECT_EQ(tableBytes(), expected);
}

}  // namespace
}  // namespace halvex
