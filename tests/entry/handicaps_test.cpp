// The class handicap table: reading handicap.dat (short, long and odd
// files), where it is read from and saved, the tidy sort, the file as
// written, a save that fails, and the editor.
#include "entry/handicaps.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "errors/error_trap.h"
#include "platform/channel_faults.h"
#include "platform/program_files.h"
#include "program/classes_mode.h"
#include "program/main_loop.h"
#include "support/screen_test.h"
#include "support/source_files.h"
#include "support/test_system.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and Ctrl+Z as they are on disk, so files can be compared byte for byte.
// A file that cannot be opened comes back as an empty text, not as an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the folders on the way and replaces what the file held. The stream is a temporary that
// closes at the end of its statement, so the bytes are written out before the test goes on to load
// them.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file of the given entries, two CR LF lines each.
std::string entries(const std::vector<std::pair<std::string, std::string>>& list) {
    // Names and numbers are written just as given, blanks and odd values included, so a test can
    // make a damaged entry. {"LASER", " 1100 "} gives "LASER\r\n 1100 \r\n".
    std::string text;
    for (const auto& [name, number] : list) text += name + "\r\n" + number + "\r\n";
    return text;
}

// Tests run with a temporary folder as the start directory and the program's own folder two levels
// below it. A table can be put in either place, and the tests see which one is read and where a
// save goes.
class Handicaps : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The program directory is shared by the whole process, so it is remembered before it is
        // changed and TearDown puts it back. Otherwise later tests would look for their tables in
        // this test's folder.
        savedProgramDirectory = programDirectory();
        start = tempFolder();
        program = start / "install" / "bin";
        fs::create_directories(program);
        setProgramDirectory(program.string());
    }
    void TearDown() override {
        setProgramDirectory(savedProgramDirectory);
        ScreenTest::TearDown();
    }
    // True once loading is over. A box that waits for a key when none is queued would give false,
    // so with an empty queue a true result also shows that nothing was asked.
    bool load() { return run(loadHandicaps); }
    std::string savedProgramDirectory;
    fs::path start;
    fs::path program;
};

// The numbers are the odd cases: 1100.7 loses its fraction, 40000 and -32769 do not fit 16 bits
// and become 0, 32767 just fits, and abc gives 0. A name is cut at 20 characters. The last line
// ends in LF alone and has no number after it, which leaves 0.
TEST_F(Handicaps, ReadsTheEntriesOfAShortFileAsWritten) {
    // clang-format off
    writeFile(start / "handicap.dat", entries({
                                          {"LASER               ", " 1100 "},
                                          {"   29ER", "  900"},
                                          {"A NAME LONGER THAN TWENTY", "1100.7"},
                                          {" 0 ", " 1200 "},
                                          {"NEGATIVE", "-5 "},
                                          {"TOO LARGE", " 40000 "},
                                          {"TOO SMALL", "-32769"},
                                          {"NOT A NUMBER", "abc"},
                                          {"LARGEST", "32767"},
                                      }) +
                                          // clang-format on
                                          "CUT OFF\n");
    // The fourth name in the file is 0, which stands for no name: entry 4 keeps the name it had
    // and takes the new number, 1200. Entry 20 lies past the ten that are read and must stay as it
    // was.
    handicapTable[4].className = "KEPT";
    handicapTable[20] = {"UNTOUCHED", 1};
    EXPECT_TRUE(load());
    // clang-format off
    const struct {
        int entry;
        const char* name;
        std::int16_t number;
    } expected[] = {
        {1, "LASER", 1100},      {2, "29ER", 900},     {3, "A NAME LONGER THAN T", 1100},
        {4, "KEPT", 1200},       {5, "NEGATIVE", -5},  {6, "TOO LARGE", 0},
        {7, "TOO SMALL", 0},     {8, "NOT A NUMBER", 0}, {9, "LARGEST", 32767},
        {10, "CUT OFF", 0},      {11, "", 0},          {20, "UNTOUCHED", 1},
    };
    // clang-format on
    for (const auto& e : expected) {
        SCOPED_TRACE(e.entry);
        EXPECT_EQ(handicapTable[e.entry].className, FixedText<20>(e.name));
        EXPECT_EQ(handicapTable[e.entry].handicapNumber, e.number);
    }
    EXPECT_EQ(errorFlag, 0);
    EXPECT_EQ(rowText(11, 26, 38), "┌ Handicaps ─");
    EXPECT_EQ(rowText(13, 26, 53), "│ Loading Handicap Data... │");
    EXPECT_FALSE(channelOpen());
}

TEST_F(Handicaps, ReadsNoMoreThanTwoHundredEntries) {
    std::vector<std::pair<std::string, std::string>> list;
    // Entry k gets the number 600 + k, so a slip by one would show: entry 200 must have 800. The
    // five entries too many would run past the end of the table if the reader did not stop. Entry
    // 0 is not used and stays blank.
    for (int k = 1; k <= 205; ++k) list.push_back({"CLASS " + std::to_string(k), " " + std::to_string(600 + k)});
    writeFile(start / "handicap.dat", entries(list));
    EXPECT_TRUE(load());
    EXPECT_EQ(handicapTable[200].className.trimmed(), "CLASS 200");
    EXPECT_EQ(handicapTable[200].handicapNumber, 800);
    EXPECT_TRUE(handicapTable[0].className.blank());
    EXPECT_FALSE(channelOpen());
}

// DOS ends a text file with Ctrl+Z: it is no class, and nothing after it
// is read.
TEST_F(Handicaps, CtrlZEndsTheTable) {
    const std::string laser = entries({{"LASER", " 1100 "}});
    // The mark stands in three places: where a name would begin, the same with another class
    // behind it, and inside the line of a number. In the third the 1100 still counts, as its
    // digits come before the mark.
    for (const std::string& text :
         {laser + "\x1a", laser + "\x1a" + entries({{"FINN", " 1049 "}}), std::string("LASER\r\n 1100 \x1a\r\n")}) {
        SCOPED_TRACE(text);
        writeFile(start / "handicap.dat", text);
        handicapTable = {};
        EXPECT_TRUE(load());
        EXPECT_EQ(handicapTable[1].className.trimmed(), "LASER");
        EXPECT_EQ(handicapTable[1].handicapNumber, 1100);
        EXPECT_TRUE(handicapTable[2].className.blank()) << handicapTable[2].className.str();
        EXPECT_EQ(handicapTable[2].handicapNumber, 0);
    }
}

// A device without end, a pipe nobody writes to, a file far larger than any
// table, a line longer than any class name: each is refused at once as a
// damaged file is, and the table stays as it was.
TEST_F(Handicaps, FilesNoTableCouldBeAreRefusedAsCorrupt) {
    const fs::path table = start / "handicap.dat";
    const std::string laser = entries({{"LASER", " 1100 "}});
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Both files go just over a limit, and both begin with a good LASER entry. A reader that
    // filled the table as it went would leave LASER in entry 1, where the checks below want
    // BEFORE.
    std::vector<Case> cases = {
        {"larger than any table", [&] { writeFile(table, laser + std::string(largestFileRead, '\n')); }},
        {"a line longer than any class name",
         [&] { writeFile(table, laser + std::string(longestLineRead + 1, 'X') + "\r\n 1000 \r\n"); }},
    };
    for (const SpecialFile& special : specialFiles()) {
        // make is copied into the lambda, because the list from specialFiles() is gone once this
        // loop ends and the steps are called later. The path is taken by reference, as it lasts
        // for the whole test.
        cases.push_back({special.what, [&table, make = special.make] { make(table.string()); }});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The path may still hold a pipe or a device from the case before. The new file has to
        // take its place, not be written into it.
        fs::remove(table);
        c.make();
        handicapTable = {};
        handicapTable[1] = {"BEFORE", 1000};
        const auto before = handicapTable;
        clearScreen();
        keyboard.key("x");  // the trap's box waits for a key, then starts again at the File menu
        // Loading does not return here: after the key the trap throws RestartAtMainLoop, with
        // reopenFileMenu set. The flag is put back by hand so that the next case has to set it
        // again.
        EXPECT_THROW(load(), RestartAtMainLoop);
        EXPECT_NE(screenDump().find("The file you tried to load is not"), std::string::npos) << screenDump();
        EXPECT_EQ(reopenFileMenu, flagTrue);
        reopenFileMenu = flagFalse;
        for (int k = 1; k <= maxClasses; ++k) {
            EXPECT_EQ(handicapTable[k].className, before[k].className) << k;
            EXPECT_EQ(handicapTable[k].handicapNumber, before[k].handicapNumber) << k;
        }
        EXPECT_FALSE(channelOpen());
        EXPECT_EQ(errorFlag, 0);
    }
}

TEST_F(Handicaps, TheStartDirectoryComesFirstThenTheShippedTable) {
    const fs::path own = start / "handicap.dat";
    const fs::path beside = program / "handicap.dat";
    const fs::path installed = start / "install" / "share" / "halvex" / "handicap.dat";
    const struct {
        const char* name;
        std::vector<fs::path> present;
        const char* loaded;
    } cases[] = {
        {"own table", {own, beside, installed}, "OWN"},
        {"beside the program", {beside, installed}, "BESIDE"},
        {"installed", {installed}, "INSTALLED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What the case before left is removed first, then the files in present are written, each
        // with a class of its own name. The class loaded so tells which file was read. The two
        // arrays below run in the same order, which pairs a name with its path.
        for (const auto& p : {own, beside, installed}) fs::remove(p);
        const char* const names[] = {"OWN", "BESIDE", "INSTALLED"};
        const fs::path paths[] = {own, beside, installed};
        for (int i = 0; i < 3; ++i) {
            if (std::find(c.present.begin(), c.present.end(), paths[i]) != c.present.end()) {
                writeFile(paths[i], entries({{names[i], " 1000 "}}));
            }
        }
        EXPECT_TRUE(load());
        EXPECT_EQ(handicapTable[1].className.trimmed(), c.loaded);
    }
}

TEST_F(Handicaps, WithNoTableAnywhereTheNoticeWaitsForAKey) {
    handicapTable[1] = {"BEFORE", 1000};
    // Queued ahead of the key, so it runs while the notice is up. A missing table does not count
    // as an error: no flag, number or sound is left, and the table keeps what it had.
    keyboard.call([] {
        EXPECT_EQ(rowText(9, 24, 55), "┌ Handicap file not found ─────┐");
        EXPECT_EQ(rowText(11, 24, 55), "│ Unable to load handicap data │");
        EXPECT_EQ(rowText(13, 24, 55), "│ Press any key.               │");
    });
    keyboard.key("x");
    EXPECT_TRUE(load());
    EXPECT_EQ(handicapTable[1].className.trimmed(), "BEFORE");
    EXPECT_EQ(errorFlag, 0);
    EXPECT_EQ(errorNumber, 0);
    EXPECT_TRUE(keyboard.sounds.empty());
}

TEST_F(Handicaps, TidyingSortsByCharacterCodeAndPutsBlankEntriesLast) {
    // Code page 437 letters (\x90 is É) and "~" sort after small letters,
    // and are classes like any other.
    // clang-format off
    const HandicapEntry before[] = {
        {"TOPPER", 1365}, {"", 1000}, {"laser", 1100}, {"0", 1200}, {"29ER", 900},
        {"ALBACORE", 1040}, {"", 0},  {"A", 1}, {"B 2", 2}, {"B", 3}, {"\x90TOILE", 4}, {"~", 5},
    };
    // clang-format on
    for (int k = 1; k <= maxClasses; ++k) handicapTable[k] = {};
    for (int k = 0; k < 12; ++k) handicapTable[k + 1] = before[k];
    tidyHandicaps();
    // Twelve entries give nine names: two are blank and the name 0 counts as blank, so three go to
    // the end. Bytes are compared without a sign, which puts ~ (126) after the small letters and
    // \x90 (144) after that. "B" comes before "B 2", as the shorter name is filled with blanks.
    const std::vector<std::string> named = {"29ER", "A", "ALBACORE", "B", "B 2", "TOPPER", "laser", "~", "\x90TOILE"};
    for (std::size_t k = 0; k < named.size(); ++k) {
        EXPECT_EQ(handicapTable[k + 1].className.trimmed(), named[k]) << k + 1;
    }
    std::vector<std::int16_t> blankNumbers;
    for (int k = static_cast<int>(named.size()) + 1; k <= maxClasses; ++k) {
        EXPECT_TRUE(handicapTable[k].className.blank()) << k;
        if (handicapTable[k].handicapNumber != 0) blankNumbers.push_back(handicapTable[k].handicapNumber);
    }
    // The order of the blank entries among themselves is left open, so their numbers are sorted
    // before they are compared. The 1200 belongs to the entry that was named 0.
    std::sort(blankNumbers.begin(), blankNumbers.end());
    EXPECT_EQ(blankNumbers, (std::vector<std::int16_t>{1000, 1200}));  // each keeps its number
}

TEST_F(Handicaps, TheSortOrdersAnyTableAndKeepsEveryEntry) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::pair<std::string, std::int16_t>> all;
        for (int k = 1; k <= maxClasses; ++k) {
            // Names have 0 to 3 characters out of seven, two of which are blanks, so equal and
            // blank names turn up often. The number k differs from entry to entry and shows where
            // each one went.
            std::string name(random() % 4, ' ');
            for (char& c : name) c = "AB a~ 0"[random() % 7];
            handicapTable[k] = {name, static_cast<std::int16_t>(k)};
            all.push_back({handicapTable[k].className.str(), static_cast<std::int16_t>(k)});
        }
        sortHandicaps(1, maxClasses);
        std::vector<std::pair<std::string, std::int16_t>> after;
        for (int k = 1; k <= maxClasses; ++k) {
            after.push_back({handicapTable[k].className.str(), handicapTable[k].handicapNumber});
            if (k > 1) {
                EXPECT_LE(handicapTable[k - 1].className.stored(), handicapTable[k].className.stored());
            }
        }
        // With both lists sorted they match only if the same pairs are in them, none lost, doubled
        // or given another's number. Which of two equal names comes first is left open.
        std::sort(all.begin(), all.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, all);
    }
}

TEST_F(Handicaps, SavesAllEntriesInTheStartDirectoryAsTheProgramWritesNumbers) {
    writeFile(program / "handicap.dat", entries({{"SHIPPED", " 1000 "}}));
    EXPECT_TRUE(load());
    handicapTable[2] = {"NEGATIVE", -5};
    saveHandicaps();
    const std::string saved = readFile(start / "handicap.dat");
    // A number is written with a blank after it and, unless it is negative, one before it: " 1000
    // " but "-5 ". Names are filled to 20 characters, and unused entries go out as blanks and a 0,
    // so the file has all 200.
    std::string expected = entries({{"SHIPPED             ", " 1000 "}, {"NEGATIVE            ", "-5 "}});
    for (int k = 3; k <= maxClasses; ++k) expected += std::string(20, ' ') + "\r\n 0 \r\n";
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(readFile(program / "handicap.dat"), entries({{"SHIPPED", " 1000 "}}));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(start)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // A working file left over from the save would show up as a third name; install is the folder
    // SetUp makes. The names are sorted because a directory gives them in no set order.
    EXPECT_EQ(names, (std::vector<std::string>{"handicap.dat", "install"}));  // nothing left beside it
}

TEST_F(Handicaps, AFailedSaveLeavesTheOldFileWhole) {
    const std::string old = entries({{"OLD", " 1000 "}});
    writeFile(start / "handicap.dat", old);
    failFileStep(1, EACCES);  // nothing can be written beside it
    handicapTable[1] = {"NEW", 1100};
    keyboard.key("x");  // the trap's box waits for a key
    // True although the save failed: the trap shows its box, takes the key and comes back, so the
    // program goes on with NEW still in the table.
    EXPECT_TRUE(run(saveHandicaps));
    clearChannelFaults();
    EXPECT_EQ(readFile(start / "handicap.dat"), old);
    EXPECT_EQ(errorFlag, 0);
    EXPECT_EQ(handicapTable[1].className.trimmed(), "NEW");
    EXPECT_NE(rowText(12).find("│ Disk error     │"), std::string::npos) << screenDump();
}

// The shipped table is made from the list kept in data/ as the build makes
// it, with --classes.
TEST_F(Handicaps, TheShippedTableIsInTheProgramsOwnOrder) {
    EXPECT_EQ(runClassList(sourceFile("data/rya-pn-2026.tsv")), 0);
    installErrorTrap();
    const std::string original = readFile(start / "handicap.dat");
    ASSERT_EQ(std::count(original.begin(), original.end(), '\n'), 400);
    EXPECT_TRUE(load());
    EXPECT_EQ(handicapTable[1].className.trimmed(), "2.4MR");
    tidyHandicaps();
    saveHandicaps();
    // Loading, tidying and saving give back the same bytes, so the list already stands in the
    // order of the sort. A user who opens the editor on this table and changes nothing gives it
    // nothing to write.
    EXPECT_EQ(readFile(start / "handicap.dat"), original);
}

TEST_F(Handicaps, StartUpReadsTheTable) {
    writeFile(start / "handicap.dat", entries({{"OK", " 1000 "}}));
    EXPECT_TRUE(run([] { startUp(""); }));
    EXPECT_EQ(handicapTable[1].className.trimmed(), "OK");
    EXPECT_EQ(handicapTable[1].handicapNumber, 1000);
}

// A file that ends after a class name keeps every class read, the last
// without a number, and start-up says in a box that waits for a key that
// the table is damaged, naming the file and the count. A file that ends
// where an entry would begin, or with one blank line too many, is whole.
TEST_F(Handicaps, AFileCutOffAfterAClassNameIsToldAtStart) {
    const std::string three = entries({{"LASER", " 1100 "}, {"FINN", " 1049 "}, {"MIRROR", " 1385 "}});
    const fs::path own = start / "handicap.dat";
    const fs::path shipped = program / "handicap.dat";
    // clang-format off
    const struct {
        const char* what;
        fs::path file;
        std::string text;
        std::vector<std::string> classes;  // the table's names afterwards, the last read without a number
        std::vector<std::string> told;     // the box's lines; none when nothing is told
        const char* screen;                // the whole screen as the box waits, where given
    } cases[] = {
        {"cut off after the fourth name", own, three + "RS 200\r\n", {"LASER", "FINN", "MIRROR", "RS 200"},
         {"The class table handicap.dat is damaged:", "it ends in the middle of a class.",
          "4 classes were read, the last without its number.", "Press any key."},
         R"(
                                                                        11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
             ┌ Class table damaged ──────────────────────────────┐              |
             │                                                   │              |
             │ The class table handicap.dat is damaged:          │░░            |
             │ it ends in the middle of a class.                 │░░            |
             │ 4 classes were read, the last without its number. │░░            |
             │ Press any key.                                    │░░            |
                             ^
             │                                                   │░░            |
             └───────────────────────────────────────────────────┘░░            |
               ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░            |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
)"},
        {"cut off after the only name, without a line end", own, "RS 200", {"RS 200"},
         {"The class table handicap.dat is damaged:", "it ends in the middle of a class.",
          "1 class was read, without its number.", "Press any key."},
         nullptr},
        {"the shipped table, by its path", shipped, three + "RS 200", {"LASER", "FINN", "MIRROR", "RS 200"},
         {fs::path("/install/bin/handicap.dat").make_preferred().string() + " is damaged:", "4 classes were read, the last without its number."}, nullptr},
        {"whole", own, three, {"LASER", "FINN", "MIRROR"}, {}, nullptr},
        {"one blank line too many", own, three + "\r\n", {"LASER", "FINN", "MIRROR"}, {}, nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(own);
        fs::remove(shipped);
        writeFile(c.file, c.text);
        std::string shown;
        // A key is queued just where a box is expected. In the other cases a box would find none,
        // and the run would return false.
        if (!c.told.empty()) {
            keyboard.call([&] {
                shown = screenDump();
                if (c.screen != nullptr) expectScreen(c.screen);
            });
            keyboard.key("x");
        }
        EXPECT_TRUE(run([] { startUp(""); }));
        // The blank after the line shows that it was not run on. For the shipped table the text
        // looked for is the tail of the path, since the temporary folder in front of it varies;
        // make_preferred gives it the separators of the platform.
        for (const std::string& line : c.told) EXPECT_NE(shown.find(line + " "), std::string::npos) << line << shown;
        EXPECT_EQ(shown.empty(), c.told.empty()) << shown;
        for (std::size_t k = 0; k < c.classes.size(); ++k) {
            const HandicapEntry& entry = handicapTable[k + 1];
            EXPECT_EQ(entry.className.trimmed(), c.classes[k]);
            const bool withoutNumber = k + 1 == c.classes.size() && !c.told.empty();
            EXPECT_EQ(entry.handicapNumber > 0, !withoutNumber) << entry.handicapNumber;
        }
        // A case with three classes follows one that filled entry 4, so start-up has to empty the
        // table before it reads: loading alone leaves the entries it does not reach.
        EXPECT_TRUE(handicapTable[c.classes.size() + 1].className.blank());
        EXPECT_TRUE(keyboard.sounds.empty());
    }
}

class HandicapEditor : public Handicaps {
protected:
    void SetUp() override {
        Handicaps::SetUp();
        // LASER stands before FINN, which is not the order of the sort. Leaving the editor with
        // this table therefore counts as a change, even if nothing is typed.
        handicapTable[1] = {"LASER", 1100};
        handicapTable[2] = {"FINN", 1049};
    }
    bool runEditor() { return run(editHandicaps); }
};

TEST_F(HandicapEditor, ShowsOneEntryWithTheKeyBar) {
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(screenDump(), R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                   ┌ Record:   1 ──────────────────────────┐                    |
                   │                                       │                    |
                   │ Class     : LASER                     │░░                  |
                   │ Handicap #: 1100                      │░░                  |
                   │                                       │░░                  |
                   └───────────────────────────────────────┘░░                  |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                  |
                                                                                |
                              F1 - Previous Class                               |
                              F2 - Next Class                                   |
                              F4 - Return to Menu                               |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
cursor at row 12, column 39, shown
)");
    // The field is 20 columns wide, 34 to 53, the length of a class name. LASER fills five of
    // them, which puts the cursor at column 39.
    EXPECT_TRUE(spanHasColours(12, 34, 53, "15/13"));
    EXPECT_TRUE(spanHasColours(19, 1, 80, "15/1"));
    EXPECT_EQ(cursorVisible, flagTrue);
}

TEST_F(HandicapEditor, KeysMoveBetweenEntriesAndFields) {
    const KeyCodes& k = keyCodes;
    const struct {
        const char* name;
        // Each run opens the editor at entry 1 in Class, row 12; the number is on row 13. From
        // there 199 presses of F2 reach entry 200, and the other six of the 205 have to do
        // nothing, or they would go past the end of the table.
        std::vector<std::string> keys;
        int entry;
        int row;  // of the field being edited
    } cases[] = {
        {"Up in Class stays", {k.up}, 1, 12},
        {"Down", {k.down}, 1, 13},
        {"Enter, and Down stays", {k.enter, k.down}, 1, 13},
        {"Up", {k.enter, k.up}, 1, 12},
        {"F1 on entry 1 does nothing", {k.f1}, 1, 12},
        {"F2 keeps the field", {k.down, k.f2}, 2, 13},
        {"F2 then F1", {k.f2, k.f2, k.f1}, 2, 12},
        {"F2 stops at 200", std::vector<std::string>(205, k.f2), 200, 12},
        {"other function keys do nothing", {k.f3, k.f5, k.f10}, 1, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard.keys(c.keys);
        EXPECT_FALSE(runEditor());
        EXPECT_EQ(trimBlanks(rowText(10, 30, 32)), std::to_string(c.entry));
        EXPECT_EQ(screen.cursorRow, c.row);
        if (c.entry == 200) {
            EXPECT_EQ(rowText(13, 34, 36), "0  ");  // a blank entry shows its 0
        }
    }
}

TEST_F(HandicapEditor, ClassNamesAreStoredInCapitalsAndAtMostTwentyCharacters) {
    // Two F2 reach entry 3, which is blank, so the typing starts a new name. It has 28 characters,
    // of which the first 20 are kept, and F1 stores them as it leaves the entry.
    keyboard.keys({keyCodes.f2, keyCodes.f2});
    keyboard.type("wayfarer world class sailing");
    keyboard.key(keyCodes.f1);
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(handicapTable[3].className.str(), "WAYFARER WORLD CLASS");
}

TEST_F(HandicapEditor, NumbersOutsideSixHundredToEighteenHundredHoldTheField) {
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"599", true}, {"600", false}, {"1800", false}, {"1801", true}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        handicapTable[1] = {"LASER", 0};
        keyboard.sounds.clear();
        keyboard.key(keyCodes.down);
        keyboard.type(c.typed);
        // F2 tries to leave the entry and F4 the editor. After 600 both succeed; after 599 neither
        // does, entry 1 stays up and the run returns false. A 0 passes although it is below 600,
        // as it stands for no number.
        keyboard.keys({keyCodes.f2, keyCodes.f4});
        const bool left = runEditor();
        EXPECT_EQ(left, !c.refused);
        EXPECT_EQ(errorFlag, 0);
        if (c.refused) {
            // The number goes into the table before its range is tested, so the refused one is
            // found there. The refusal keeps the user in the field until it is put right.
            EXPECT_EQ(handicapTable[1].handicapNumber, std::stoi(c.typed));
            EXPECT_EQ(trimBlanks(rowText(25)), "Error: Please enter a number between 600 and 1800");
            EXPECT_EQ(keyboard.sounds.front(), (Sound{402, 2}));
            EXPECT_EQ(screen.cursorRow, 13);
            EXPECT_EQ(trimBlanks(rowText(10, 30, 32)), "1");
        }
    }
}

// A start directory's copy of an unchanged table would hide the newer
// table a package upgrade installs: only a change is saved.
TEST_F(HandicapEditor, LeavingWritesTheTableOnlyWhenItChanged) {
    const KeyCodes& k = keyCodes;
    const struct {
        const char* name;
        // The table starts in the order of the sort, so tidying it on the way out changes nothing
        // by itself. Taking the last digit off 1049 and typing a 9 gives the same number and no
        // file; typing a 0 gives 1040, and the table is written.
        std::vector<std::string> keys;
        bool written;
    } cases[] = {
        {"left at once", {k.f4}, false},
        {"moved about, left by Escape", {k.f2, k.down, k.f1, k.up, k.escape}, false},
        {"a number typed over with itself", {k.down, k.backspace, "9", k.f4}, false},
        {"a number changed", {k.down, k.backspace, "0", k.f4}, true},
        {"a class named", {k.f2, k.f2, "S", "O", "L", "O", k.escape}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int e = 1; e <= maxClasses; ++e) handicapTable[e] = {};
        handicapTable[1] = {"FINN", 1049};
        handicapTable[2] = {"LASER", 1100};
        fs::remove(start / "handicap.dat");
        keyboard.keys(c.keys);
        EXPECT_TRUE(runEditor());
        EXPECT_EQ(fs::exists(start / "handicap.dat"), c.written);
        if (c.written) {
            EXPECT_EQ(readFile(start / "handicap.dat"), handicapFileText());
        }
    }
    EXPECT_EQ(handicapTable[1].className.trimmed(), "FINN");
    EXPECT_EQ(handicapTable[3].className.trimmed(), "SOLO");
}

TEST_F(HandicapEditor, LeavingAtOnceSortsAndSavesTheTable) {
    for (const std::string& leave : {keyCodes.f4, keyCodes.escape}) {
        handicapTable[1] = {"LASER", 1100};
        // This blank entry lies between two names that are themselves out of order. Tidying moves
        // both names up and the blank behind them, so the table differs from what the editor
        // opened and is saved although nothing was typed.
        handicapTable[2] = {"", 1000};
        handicapTable[3] = {"FINN", 1049};
        fs::remove(start / "handicap.dat");
        keyboard.key(leave);
        EXPECT_TRUE(runEditor());
        EXPECT_EQ(handicapTable[1].className.trimmed(), "FINN");
        EXPECT_EQ(handicapTable[2].className.trimmed(), "LASER");
        // One entry takes 30 bytes: 20 for the name, 2 for CR LF, 6 for " 1049 " and 2 for the
        // second CR LF.
        EXPECT_EQ(readFile(start / "handicap.dat").substr(0, 30), "FINN                \r\n 1049 \r\n");
    }
}

}  // namespace
}  // namespace halvex
