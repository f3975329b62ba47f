// The boats read from a club's spreadsheet: what a spreadsheet's export
// gives (byte order mark, CRLF, quoted commas and line breaks, the columns'
// other names and letter cases, columns of its own), every refusal with its
// line, the PNs from the class table, and halvex --entries writing the race
// file that the race file reader gives the boats back from, never over a
// file already there, and nothing at all for a refused spreadsheet.
#include "files/entries_import.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files_test_support.h"
#include "files/race_file.h"
#include "platform/program_files.h"
#include "program/entries_mode.h"
#include "support/test_system.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

// A boat as a test writes it: its line, then helm, crew, sail number and
// class as the race file holds them (code page 437, trimmed), and the PN.
struct Boat {
    int line;
    std::string helm, crew, sailNo, boatClass;
    std::int16_t handicap;
    bool operator==(const Boat&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Boat& b) {
    return out << "line " << b.line << " [" << b.helm << "|" << b.crew << "|" << b.sailNo << "|" << b.boatClass << "] "
               << b.handicap;
}

Boat boatOf(int line, const Competitor& c) {
    return {line, c.helm.trimmed(), c.crew.trimmed(), c.sailNo.trimmed(), c.boatClass.trimmed(), c.handicap};
}

std::vector<Boat> boatsOf(const EntriesReading& reading) {
    std::vector<Boat> boats;
    for (const ImportedBoat& boat : reading.boats) boats.push_back(boatOf(boat.line, boat.entry));
    return boats;
}

std::vector<std::string> linesOf(const std::vector<EntriesProblem>& problems) { return problemLines(problems); }

// A spreadsheet's export as one comes: a byte order mark, CRLF, a helm with
// a comma in quotes, a quoted note over two lines, a blank line and a row of
// empty values, blanks around a name, the formula guard of an export, and
// the club's own columns before, between and after the boat's.
TEST(EntriesImport, ReadsASpreadsheetExportAsItComes) {
    const EntriesReading reading = readEntries(sourceFileBytes("tests/files/fixtures/members.csv"));
    EXPECT_EQ(linesOf(reading.problems), std::vector<std::string>{});
    // clang-format off
    const std::vector<Boat> expected = {
        {2, "Smith, Jane", "Tom Smith", "GBR 4211", "Laser", 0},
        {3, "Zo\x89 Hart", "Ann \"Nan\" Lee", "1234", "LASER RADIAL", 1145},
        {7, "Al Brown", "", "42", "Optimist", 0},
        {8, "=Rob Dee", "", "7", "mirror", 1380},
        {9, "\x9amit \x80" "elik", "", "99", "", 1100},
        {10, "Sam Lee", "", "8", "Topper", 0},
    };
    // clang-format on
    EXPECT_EQ(boatsOf(reading), expected);
}

// The header's names in capitals with the blanks removed: the names the
// program's own table export writes, and the common other names.
TEST(EntriesImport, KnowsTheColumnsByTheirNamesInAnyLetterCase) {
    // clang-format off
    const struct {
        const char* text;
        Boat boat;
    } cases[] = {
        {"Rank,Helm,Crew,SailNo,Class,PN,Laps,Finish,Elapsed,Corrected,Code\n"
         "1,Ann,Bob,GBR 1,LASER,1100,3,12:01:02,1:01:02,0:55:30,\n",
         {2, "Ann", "Bob", "GBR 1", "LASER", 1100}},
        {"HelmName,CrewName,Sail Number,Class,Rating\nAnn,Bob,7,Finn,1050\n", {2, "Ann", "Bob", "7", "Finn", 1050}},
        {"sail no,HELM\n12,Ann\n", {2, "Ann", "", "12", "", 0}},
        {" Class , helm \nLaser,Ann\n", {2, "Ann", "", "", "Laser", 0}},
        {"\n\nHelm,SAILNO\n\nAnn,3\n", {5, "Ann", "", "3", "", 0}},  // the first line that is not blank
        {"Helm,SailNo,PN\nAnn,3\n", {2, "Ann", "", "3", "", 0}},        // a short row: the rest is empty
        {"Helm,SailNo\nAnn,3,,\n", {2, "Ann", "", "3", "", 0}},         // empty values past the header's
        {"Helm,SailNo\r\" Ann \",\"  4 \"\r", {2, "Ann", "", "4", "", 0}},  // blanks in quotes, CR line ends
        {"Helm,SailNo\nAnne-Marie Fitzgeral,1234567890\n", {2, "Anne-Marie Fitzgeral", "", "1234567890", "", 0}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const EntriesReading reading = readEntries(c.text);
        EXPECT_EQ(linesOf(reading.problems), std::vector<std::string>{});
        EXPECT_EQ(boatsOf(reading), std::vector<Boat>{c.boat});
    }
}

// The Fleet column's names, compared as class names are, are the race's
// fleets in the order first named, each boat put in its own; a single name is
// the race's one fleet, which no boat needs putting in.
TEST(EntriesImport, TheFleetColumnNamesTheFleets) {
    // clang-format off
    const struct {
        const char* text;
        std::vector<std::string> fleetNames;
        std::vector<int> fleets;  // each boat's
    } cases[] = {
        {"Helm,SailNo,FLEET\nAnn,1,Fast\nBob,2,slow\nCat,3,F AST\nDan,4, Slow \n", {"Fast", "slow"}, {1, 2, 1, 2}},
        {"fleet,Helm,SailNo\nJuniors,Ann,1\njuniors,Bob,2\n", {"Juniors"}, {0, 0}},
        {"Helm,SailNo,Fleet\nAnn,1,\nBob,2\n", {}, {0, 0}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const EntriesReading reading = readEntries(c.text);
        EXPECT_EQ(linesOf(reading.problems), std::vector<std::string>{});
        EXPECT_EQ(reading.fleetNames, c.fleetNames);
        std::vector<int> got;
        for (const ImportedBoat& boat : reading.boats) got.push_back(boat.entry.fleet);
        EXPECT_EQ(got, c.fleets);
    }
}

// What --table writes of a race comes back as the race's boats: the
// formula guard taken off, quotes and commas as they were, the boats
// without a PN or a finish as well.
TEST(EntriesImport, ARaceTableGivesBackTheRacesBoats) {
    const EntriesReading reading = readEntries(sourceFileBytes("tests/results/fixtures/harbour_table.csv"));
    EXPECT_EQ(linesOf(reading.problems), std::vector<std::string>{});
    std::vector<Boat> fromTable = boatsOf(reading);
    std::vector<Boat> inRace;
    for (const Competitor& c :
         parseRaceFile(splitLines(sourceFileBytes("tests/results/fixtures/harbour.hvx"))).contents.entries) {
        inRace.push_back(boatOf(0, c));
    }
    const auto byHelm = [](const Boat& a, const Boat& b) { return a.helm < b.helm; };
    for (Boat& boat : fromTable) boat.line = 0;
    std::sort(fromTable.begin(), fromTable.end(), byHelm);
    std::sort(inRace.begin(), inRace.end(), byHelm);
    ASSERT_EQ(inRace.size(), 7u);
    EXPECT_EQ(fromTable, inRace);
}

TEST(EntriesImport, RefusesEachProblemWithItsLine) {
    const std::string twentyEs = [] {
        std::string text;
        for (int k = 0; k < 20; ++k) text += "é";
        return text;
    }();
    // clang-format off
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> told;
    } cases[] = {
        {"a letter code page 437 lacks", "Helm,SailNo\nBjørn,1\n",
         {"line 2: the helm \"Bjørn\" holds \"ø\", which code page 437 lacks"}},
        {"a spreadsheet saved in Latin-1", "Helm,SailNo\nZo\xEB,1\n",
         {"line 2: the helm holds bytes that are not UTF-8 after \"Zo\" (save the spreadsheet as CSV in UTF-8)"}},
        {"a UTF-8 form that is not UTF-8", "Helm,Class\nA,x\xE0\x80\xA9\n",
         {"line 2: the class holds bytes that are not UTF-8 after \"x\" (save the spreadsheet as CSV in UTF-8)"}},
        {"a character shown only for a control byte", "Helm,SailNo\nA♥B,1\n",
         {"line 2: the helm \"A♥B\" holds \"♥\", which a race file cannot keep"}},
        {"a tab", "Helm,SailNo\nA\tB,1\n",
         {"line 2: the helm holds a line break, a tab or another control character"}},
        {"a line break in quotes", "Helm,SailNo\n\"Ann\nLee\",1\n",
         {"line 2: the helm holds a line break, a tab or another control character"}},
        {"a PN above the scale", "Helm,SailNo,PN\nA,1,1801\n", {"line 2: the PN \"1801\" is outside 600 to 1800"}},
        {"a PN below the scale", "Helm,SailNo,PN\nA,1,599\n", {"line 2: the PN \"599\" is outside 600 to 1800"}},
        {"a PN that is no number", "Helm,SailNo,PN\nA,1,1100a\n", {"line 2: the PN \"1100a\" is not a number"}},
        {"a PN in words", "Helm,SailNo,Rating\nA,1,n/a\n", {"line 2: the PN \"n/a\" is not a number"}},
        {"a PN with a fraction", "Helm,SailNo,PN\nA,1,1100.5\n", {"line 2: the PN \"1100.5\" is not a whole number"}},
        {"a helm too wide", "Helm,SailNo\nAnne-Marie Fitzgerald,1\n",
         {"line 2: the helm \"Anne-Marie Fitzgerald\" is 21 characters; the race file holds 20"}},
        {"a crew too wide", "Helm,Crew,SailNo\nA," + twentyEs + "é,1\n",
         {"line 2: the crew \"" + twentyEs + "é\" is 21 characters; the race file holds 20"}},
        {"a sail number too wide", "Helm,SailNo\nA,GBR 1234567\n",
         {"line 2: the sail number \"GBR 1234567\" is 11 characters; the race file holds 10"}},
        {"a class too wide", "Helm,Class\nA,International Canoe X\n",
         {"line 2: the class \"International Canoe X\" is 21 characters; the race file holds 20"}},
        {"a comma not in quotes", "Helm,SailNo\nSmith, Jane,1\n",
         {"line 2: holds 3 values where the first line names 2 columns (a comma in a value that is not in quotes?)"}},
        {"a row of the club's columns only", "Helm,SailNo,Paid\n,,yes\n",
         {"line 2: names no boat: it has no helm, crew, sail number, class or PN"}},
        {"the line after a quoted line break", "Helm,SailNo,Notes\nA,1,\"two\nlines\"\nBjørn,2,\n",
         {"line 4: the helm \"Bjørn\" holds \"ø\", which code page 437 lacks"}},
        {"every problem of a row and of the file, in order", "Helm,SailNo,PN\nBjørn,GBR 1234567,2000\nA,1,x\n",
         {"line 2: the helm \"Bjørn\" holds \"ø\", which code page 437 lacks",
          "line 2: the sail number \"GBR 1234567\" is 11 characters; the race file holds 10",
          "line 2: the PN \"2000\" is outside 600 to 1800", "line 3: the PN \"x\" is not a number"}},
        {"a seventh fleet", "Helm,SailNo,Fleet\nA,1,F1\nB,2,F2\nC,3,F3\nD,4,F4\nE,5,F5\nF,6,F6\nG,7,f 6\nH,8,Fé\n",
         {"line 9: the fleet \"Fé\" would be a seventh; a race holds at most 6 fleets (F1, F2, F3, F4, F5, F6)"}},
        {"a boat without a fleet among boats with one, in the order of the lines",
         "Helm,SailNo,Fleet\nA,1,\nBjørn,2,Fast\nC,3,Slow\nD,4\n",
         {"line 2: names no fleet, where other rows name one",
          "line 3: the helm \"Bjørn\" holds \"ø\", which code page 437 lacks",
          "line 5: names no fleet, where other rows name one"}},
        {"a fleet too wide", "Helm,SailNo,Fleet\nA,1,Intermediate Juniors X\n",
         {"line 2: the fleet \"Intermediate Juniors X\" is 22 characters; the race file holds 20"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EntriesReading reading = readEntries(c.text);
        EXPECT_EQ(linesOf(reading.problems), c.told);
    }
    // Twenty letters of code page 437 fit, though UTF-8 takes two bytes for each.
    EXPECT_EQ(linesOf(readEntries("Helm,SailNo\n" + twentyEs + ",1\n").problems), std::vector<std::string>{});
}

TEST(EntriesImport, SaysPlainlyWhatTheHeaderLacks) {
    const std::string needed =
        "it must name the columns: Helm, and SailNo or Class, with Crew and PN where the spreadsheet has them";
    const struct {
        const char* name;
        std::string text;
        std::string told;
    } cases[] = {
        {"no helm", "Name,Sail No,Class\nAnn,1,Laser\n",
         "line 1: the first line names no Helm column; " + needed + " (it names \"Name\", \"Sail No\", \"Class\")"},
        {"neither sail number nor class", "\nHelm,Crew,PN\nAnn,Bob,1100\n",
         "line 2: the first line names neither a SailNo nor a Class column; " + needed +
             " (it names \"Helm\", \"Crew\", \"PN\")"},
        {"values apart by semicolons", "Helm;SailNo;Class\nAnn;1;Laser\n",
         "line 1: the first line names no Helm column; " + needed + " (it names \"Helm;SailNo;Class\")"},
        {"boats from the first line, with no header", "Ann,1,Laser\n",
         "line 1: the first line names no Helm column; " + needed + " (it names \"Ann\", \"1\", \"Laser\")"},
        {"the helm twice", "Helm,Sail No,Helm Name\nAnn,1,Ann\n",
         "line 1: two columns, \"Helm\" and \"Helm Name\", both hold the helm"},
        {"an empty text", "", "holds no line naming the columns; " + needed},
        {"blank lines only", "\r\n , \r\n", "holds no line naming the columns; " + needed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EntriesReading reading = readEntries(c.text);
        EXPECT_EQ(linesOf(reading.problems), std::vector<std::string>{c.told});
        EXPECT_TRUE(reading.boats.empty());
    }
}

TEST(EntriesImport, ABoatPastTwoHundredIsRefusedOnceAtItsLine) {
    std::string text = "Helm,SailNo\n";
    for (int k = 1; k <= 203; ++k) text += "Helm " + std::to_string(k) + "," + std::to_string(k) + "\n";
    const EntriesReading reading = readEntries(text);
    EXPECT_EQ(linesOf(reading.problems),
              std::vector<std::string>{"line 202: is boat 201: a race holds at most 200 boats"});
    // Two hundred are none too many.
    text.resize(text.find("Helm 201"));
    EXPECT_EQ(readEntries(text).boats.size(), 200u);
    EXPECT_TRUE(readEntries(text).problems.empty());
}

TEST(EntriesImport, TellsTwentyProblemsAndCountsTheRest) {
    std::string text = "Helm,SailNo,PN\n";
    for (int k = 1; k <= 23; ++k) text += "A,1,9\n";
    const std::vector<std::string> told = linesOf(readEntries(text).problems);
    ASSERT_EQ(told.size(), 21u);
    EXPECT_EQ(told.front(), "line 2: the PN \"9\" is outside 600 to 1800");
    EXPECT_EQ(told[19], "line 21: the PN \"9\" is outside 600 to 1800");
    EXPECT_EQ(told.back(), "and 3 more problems");
    EXPECT_EQ(linesOf(std::vector<EntriesProblem>(21, {5, "x"})).back(), "and 1 more problem");
}

// As the competitor editor looks a class up when its Class field is left.
TEST(EntriesImport, APnLeftOutComesFromTheClassTable) {
    resetRaceData();
    handicapTable[1] = {"LASER", 1100};
    handicapTable[2] = {"LASER RADIAL", 1145};
    handicapTable[3] = {"mirror", 1380};
    handicapTable[4] = {"NEWCLASS", 0};
    EntriesReading reading = readEntries(
        "Helm,Class,PN\nAnn,laser radial,\nBob,Laser,1000\nCat,Optimist,\nDan,MIRROR,\nEve,,\nFay,NewClass,\n");
    ASSERT_TRUE(classTableNeeded(reading));
    EXPECT_EQ(
        linesOf(handicapsFromClassTable(reading)),
        (std::vector<std::string>{"line 4: class Optimist is not in the class table; its PN is left empty",
                                  "line 5: class MIRROR is not in the class table; its PN is left empty",
                                  "line 6: the boat has neither a PN nor a class; its PN is left empty",
                                  "line 7: class NewClass has no number in the class table; its PN is left empty"}));
    std::vector<std::int16_t> handicaps;
    for (const ImportedBoat& boat : reading.boats) handicaps.push_back(boat.entry.handicap);
    EXPECT_EQ(handicaps, (std::vector<std::int16_t>{1145, 1000, 0, 0, 0, 0}));
    // With every PN given, or no class to look up, the table is not read.
    EXPECT_FALSE(classTableNeeded(readEntries("Helm,Class,PN\nAnn,Laser,1100\nBob,,\n")));
}

// halvex --entries in a folder of its own: the spreadsheet beside the race
// file it makes, and the class table of the start folder.
class EntriesMode : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        writeData("handicap.dat", "LASER               \r\n 1100 \r\nLASER RADIAL        \r\n 1145 \r\n");
    }
    // Runs the mode; what it told on standard error is in told.
    int entries(const std::string& spreadsheet, const std::string& race) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int status =
            runEntries(spreadsheet.empty() ? "" : dataPath + spreadsheet, race.empty() ? "" : dataPath + race);
        told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        return status;
    }
    std::vector<std::string> namesInFolder() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tempFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string told;
};

TEST_F(EntriesMode, TheRaceFileGivesTheBoatsBack) {
    writeData("members.csv", fixture("members.csv"));
    // What the program in memory had before is no part of the new race.
    raceName = "Last race";
    startTime = 36000;
    competitors[150].helm = "Old";
    competitors[150].finishTime = 40000;
    ASSERT_EQ(entries("members.csv", "NEW.HVX"), 0) << told;
    const std::string file = "halvex: " + dataPath + "members.csv: ";
    EXPECT_EQ(told, file + "line 7: class Optimist is not in the class table; its PN is left empty\n" + file +
                        "line 10: class Topper is not in the class table; its PN is left empty\n");
    const RaceFileReading reading = parseRaceFile(splitLines(dataBytes("NEW.HVX")));
    ASSERT_EQ(reading.problem, RaceFileProblem::none);
    const RaceFileContents& race = reading.contents;
    EXPECT_EQ(race.starMode, flagFalse);
    EXPECT_EQ(race.raceName, "");
    EXPECT_EQ(race.raceDate, "");
    EXPECT_EQ(race.raceOfficer, "");
    EXPECT_EQ(race.fleets.at(0).startTime, defaultStartTime);
    std::vector<Boat> boats;
    for (const Competitor& c : race.entries) {
        EXPECT_EQ(c.finishTime, 0);
        EXPECT_EQ(c.laps, 0);
        EXPECT_TRUE(c.resultCode.blank());
        boats.push_back(boatOf(0, c));
    }
    // clang-format off
    const std::vector<Boat> expected = {
        {0, "Smith, Jane", "Tom Smith", "GBR 4211", "Laser", 1100},
        {0, "Zo\x89 Hart", "Ann \"Nan\" Lee", "1234", "LASER RADIAL", 1145},
        {0, "Al Brown", "", "42", "Optimist", 0},
        {0, "=Rob Dee", "", "7", "mirror", 1380},
        {0, "\x9amit \x80" "elik", "", "99", "", 1100},
        {0, "Sam Lee", "", "8", "Topper", 0},
    };
    // clang-format on
    EXPECT_EQ(boats, expected);
}

// The race file keeps the fleets the spreadsheet names and each boat's.
TEST_F(EntriesMode, TheRaceFileHoldsTheFleetsNamed) {
    writeData("in.csv", "Helm,Class,Fleet\nAnn,Laser,Fast\nBob,Topper,Juniors\nCat,laser,fast\n");
    ASSERT_EQ(entries("in.csv", "NEW.HVX"), 0) << told;
    const RaceFileReading reading = parseRaceFile(splitLines(dataBytes("NEW.HVX")));
    ASSERT_EQ(reading.problem, RaceFileProblem::none);
    std::vector<std::string> names;
    for (const Fleet& fleet : reading.contents.fleets) {
        EXPECT_EQ(fleet.rule, FleetRule::otherBoats);
        names.push_back(fleet.name.trimmed());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Fast", "Juniors"}));
    std::vector<int> boatFleets;
    for (const Competitor& c : reading.contents.entries) boatFleets.push_back(c.fleet);
    EXPECT_EQ(boatFleets, (std::vector<int>{1, 2, 1}));
}

TEST_F(EntriesMode, AFileAlreadyThereIsKeptByteForByte) {
    writeData("members.csv", fixture("members.csv"));
    const std::string old = fixture("spring.hvx");
    for (const char* name : {"OLD.HVX", "LINK.HVX"}) {
        SCOPED_TRACE(name);
        writeData("OLD.HVX", old);
        // A link that leads nowhere is a name taken too: nothing is written through it.
        if (std::string(name) == "LINK.HVX" && !makeLink(dataPath + "nowhere.HVX", dataPath + name)) continue;
        EXPECT_EQ(entries("members.csv", name), 1);
        EXPECT_EQ(told, "halvex: " + dataPath + name + ": already exists and is left as it is: name a new race file\n");
        EXPECT_EQ(dataBytes("OLD.HVX"), old);
        EXPECT_EQ(namesInFolder(), (std::string(name) == "LINK.HVX"
                                        ? std::vector<std::string>{"LINK.HVX", "OLD.HVX", "handicap.dat", "members.csv"}
                                        : std::vector<std::string>{"OLD.HVX", "handicap.dat", "members.csv"}));
    }
}

TEST_F(EntriesMode, ARefusedSpreadsheetLeavesNoFileAtAll) {
    const std::string path = dataPath;
    // clang-format off
    const struct {
        const char* name;
        std::string csv;
        int status;
        std::string told;
    } cases[] = {
        {"a row refused", "Helm,SailNo\nAnn,1\nBjørn,2\n", 1,
         "halvex: " + path + "in.csv: line 3: the helm \"Bjørn\" holds \"ø\", which code page 437 lacks\n"
         "halvex: " + path + "NEW.HVX: not written: " + path + "in.csv has 1 problem\n"},
        {"no header", "Ann,1\n", 1,
         "halvex: " + path + "in.csv: line 1: the first line names no Helm column; it must name the columns: Helm, "
         "and SailNo or Class, with Crew and PN where the spreadsheet has them (it names \"Ann\", \"1\")\n"
         "halvex: " + path + "NEW.HVX: not written: " + path + "in.csv has 1 problem\n"},
        {"no boats", "Helm,SailNo\n\n", 2, "halvex: " + path + "in.csv: holds no boats; " + path + "NEW.HVX is not written\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeData("in.csv", c.csv);
        EXPECT_EQ(entries("in.csv", "NEW.HVX"), c.status);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"handicap.dat", "in.csv"}));
    }
}

// Through the one writer: a failure at any step of the writing leaves no
// file at the name, or (once the name is given) the whole file, and never a
// temporary one beside it.
TEST_F(EntriesMode, AFailingStepLeavesTheWholeFileOrNone) {
    writeData("members.csv", fixture("members.csv"));
    failFileStep(0, 0);
    ASSERT_EQ(entries("members.csv", "NEW.HVX"), 0);
    const long steps = fileStepsTaken();
    const std::string whole = dataBytes("NEW.HVX");
    ASSERT_GE(steps, 5);  // at least an open, a write, an fsync, the new name and a folder sync
    const std::vector<std::string> without = {"handicap.dat", "members.csv"};
    const std::vector<std::string> with = {"NEW.HVX", "handicap.dat", "members.csv"};
    for (long step = 1; step <= steps; ++step) {
        for (const int osError : {ENOSPC, EIO}) {
            SCOPED_TRACE("step " + std::to_string(step) + " fails with " + std::strerror(osError));
            fs::remove(dataPath + "NEW.HVX");
            failFileStep(step, osError);
            EXPECT_EQ(entries("members.csv", "NEW.HVX"), 1);
            clearChannelFaults();
            EXPECT_NE(told.find(osError == ENOSPC ? "Disk Full This disk is full." : "Disk Error Disk error"),
                      std::string::npos)
                << told;
            const std::vector<std::string> left = namesInFolder();
            EXPECT_TRUE(left == without || left == with) << testing::PrintToString(left);
            if (left == with) {
                EXPECT_EQ(dataBytes("NEW.HVX"), whole);
            }
        }
    }
    // A file system without hard links (a FAT memory stick) refuses the
    // link: a rename that never replaces gives the name instead.
    const long linkStep = steps - 1;
    fs::remove(dataPath + "NEW.HVX");
    failFileStep(linkStep, EPERM);
    EXPECT_EQ(entries("members.csv", "NEW.HVX"), 0) << told;
    EXPECT_EQ(namesInFolder(), with);
    EXPECT_EQ(dataBytes("NEW.HVX"), whole);
    writeData("NEW.HVX", "old file\r\n");
    failFileStep(linkStep, EPERM);
    EXPECT_EQ(entries("members.csv", "NEW.HVX"), 1);
    EXPECT_EQ(told, "halvex: " + dataPath + "NEW.HVX: already exists and is left as it is: name a new race file\n");
    EXPECT_EQ(namesInFolder(), with);
    EXPECT_EQ(dataBytes("NEW.HVX"), "old file\r\n");
}

TEST_F(EntriesMode, WhatCannotBeReadIsToldAndNothingIsWritten) {
    writeData("ok.csv", "Helm,Class\nAnn,Laser\n");
    fs::create_directory(dataPath + "folder.csv");
    const std::string path = dataPath;
    // clang-format off
    const struct {
        const char* name;
        std::string entries, race;
        std::string told;
    } cases[] = {
        {"no spreadsheet", "missing.csv", "NEW.HVX", "halvex: " + path + "missing.csv: File not found This file does not exist.\n"},
        {"no folder for the spreadsheet", "nowhere/ok.csv", "NEW.HVX", "halvex: " + path + "nowhere/ok.csv: Invalid Path Invalid path\n"},
        {"a folder", "folder.csv", "NEW.HVX",
         "halvex: " + path + "folder.csv: Not a list of boats: only a regular file of at most 512 KB is read\n"},
        {"no folder for the race file", "ok.csv", "nowhere/NEW.HVX", "halvex: " + path + "nowhere/NEW.HVX: Invalid Path Invalid path\n"},
        {"no race file named", "ok.csv", "",
         "halvex: --entries needs the spreadsheet to read and the race file to make, for example: halvex --entries "
         "ENTRIES.csv NEW.HVX\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entries(c.entries, c.race), 1);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"folder.csv", "handicap.dat", "ok.csv"}));
    }
}

// The table the program loads at start: the start folder's, else the one
// shipped with it; with neither, every class is said to be missing.
TEST_F(EntriesMode, TheClassTableIsTheOneTheProgramLoads) {
    writeData("in.csv", "Helm,Class\nAnn,Laser\nBob,Optimist\n");
    const std::string program = tempFolder() + "/program";
    fs::create_directories(program);
    std::ofstream(program + "/handicap.dat", std::ios::binary) << "LASER\r\n 1099 \r\nOPTIMIST\r\n 1600 \r\n";
    const std::string savedProgramDirectory = programDirectory();
    setProgramDirectory(program);
    // clang-format off
    const struct {
        const char* name;
        bool ownTable;
        std::string shippedTable;
        std::vector<std::int16_t> handicaps;
        std::string told;
    } cases[] = {
        {"the start folder's", true, "shipped", {1100, 0},
         "halvex: " + dataPath + "in.csv: line 3: class Optimist is not in the class table; its PN is left empty\n"},
        {"the shipped one", false, "shipped", {1099, 1600}, ""},
        {"none", false, "", {0, 0},
         "halvex: handicap.dat: Handicap file not found Unable to load handicap data\n"
         "halvex: " + dataPath + "in.csv: line 2: class Laser is not in the class table; its PN is left empty\n"
         "halvex: " + dataPath + "in.csv: line 3: class Optimist is not in the class table; its PN is left empty\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.ownTable) fs::remove(dataPath + "handicap.dat");
        if (c.shippedTable.empty()) fs::remove(program + "/handicap.dat");
        fs::remove(dataPath + "NEW.HVX");
        EXPECT_EQ(entries("in.csv", "NEW.HVX"), 0);
        EXPECT_EQ(told, c.told);
        const RaceFileReading reading = parseRaceFile(splitLines(dataBytes("NEW.HVX")));
        std::vector<std::int16_t> handicaps;
        for (const Competitor& entry : reading.contents.entries) handicaps.push_back(entry.handicap);
        EXPECT_EQ(handicaps, c.handicaps);
    }
    // A table that cannot be read stops the race file: its PNs would be wrong.
    writeData("handicap.dat", std::string(300, 'L') + "\r\n 1100 \r\n");
    fs::remove(dataPath + "NEW.HVX");
    EXPECT_EQ(entries("in.csv", "NEW.HVX"), 1);
    EXPECT_EQ(told.rfind("halvex: handicap.dat: ", 0), 0u) << told;
    EXPECT_FALSE(fs::exists(dataPath + "NEW.HVX"));
    setProgramDirectory(savedProgramDirectory);
}

}  // namespace
}  // namespace halvex
