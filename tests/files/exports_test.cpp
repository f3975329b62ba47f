// The CSV and HTML exports, and the same outputs from the command line.
#include <cstdlib>
#include <filesystem>

#include "files/files_test_support.h"
#include "files/race_file.h"
#include "program/command_line.h"
#include "results/calculate.h"
#include "results/csv_export.h"
#include "results/html_export.h"
#include "results/race_day_sailed.h"
#include "results/results_menu.h"
#include "results/results_page.h"
#include "support/test_system.h"

namespace halvex {
namespace {

// A finisher, a tie, laps that differ, a blank crew, a result code with a
// comma and quotes in its helm, a name beyond ASCII, "&" and "<" in the race
// name, and a finish before the start.
class Exports : public FilesTest {
protected:
    void loadSpring() {
        raceFileName = "spring";
        applyRaceFile(parseRaceFile(splitLines(fixture("spring.hvx"))).contents);
        ASSERT_TRUE(calculateResults());
    }
};

TEST_F(Exports, CsvMatchesItsFixture) {
    loadSpring();
    EXPECT_EQ(csvText(), fixture("spring.csv"));
}

TEST_F(Exports, HtmlMatchesItsFixtureAndParses) {
    loadSpring();
    EXPECT_EQ(htmlText(lapCorrection), fixture("spring.htm"));
    exportHtml(lapCorrection, dataPath + "spring.htm");
    EXPECT_TRUE(tidyAccepts(dataPath + "spring.htm"));
}

TEST_F(Exports, StarModeCsvHasTenColumnsWithFullWidthNames) {
    loadSpring();
    starMode = flagTrue;
    competitors[order[1]].correctedTime = 32767;
    const auto lines = splitLines(csvText());
    EXPECT_EQ(lines[0],
              " 1,Bob Jones           ,                    ,998       ,Mirror Dinghy       , 1200 , 3600 ,"
              "ERROR,ERROR,01:00:00");
    EXPECT_EQ(lines[3],
              " 4,\"Smith, \"\"Jo\"\"         \",Eve White           ,777       ,Topper              , 1300 ,"
              " 0 , 100000 ,27:46:40,00:00:00");
}

// A boat still out (no finish, no code) keeps a corrected time of 0, which
// sorts it among the finishers; it is not on the result list, and must
// not head the export either.
TEST_F(Exports, ABoatStillOutIsNotExportedAsAFinisher) {
    loadSpring();
    Competitor& out = competitors[1];
    out.finishTime = 0;
    out.resultCode = "";
    ASSERT_TRUE(calculateResults());
    const std::string csv = csvText();
    EXPECT_EQ(csv.find(trimTrailingBlanks(out.helm.stored())), std::string::npos) << csv;
    EXPECT_TRUE(csv.starts_with("1,")) << csv;
    EXPECT_EQ(splitLines(csv).size(), splitLines(fixture("spring.csv")).size() - 1) << csv;
}

TEST_F(Exports, AStarRaceSavedAndLoadedAgainListsTheSame) {
    loadSpring();
    starMode = flagTrue;
    ASSERT_TRUE(calculateResults());
    const std::string csv = csvText();
    const std::string html = htmlText(lapCorrection);
    ASSERT_TRUE(saveRace(dataPath + "STAR.HVX"));
    starMode = flagFalse;
    raceFileName = "STAR";
    ASSERT_TRUE(loadRace());
    EXPECT_EQ(starMode, flagTrue);
    ASSERT_TRUE(calculateResults());
    EXPECT_EQ(csvText(), csv);
    EXPECT_EQ(htmlText(lapCorrection), html);
}

TEST_F(Exports, CommandLineWritesWhatTheScreensWrite) {
    writeData("spring.hvx", fixture("spring.hvx"));
    const std::string file = dataPath + "spring.hvx";
    loadSpring();
    dataPath = tempFolder() + "/";
    const std::string csv = csvText();
    const std::string html = htmlText(lapCorrection);
    printResults();
    const std::string printed = keyboard.printed;
    const struct {
        const char* mode;
        std::string expected;
    } cases[] = {{"--csv", csv}, {"--html", html}, {"--results", printed}};
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(runCommandLine(c.mode, file), 0) << c.mode;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << c.mode;
    }
}

// The race day's file scored by the modes: a list for each fleet, headed by
// its name and start, in the export's own form.
TEST_F(Exports, ARaceDayExportsAListForEachFleet) {
    sailRaceDay();
    writeData("RACEDAY.HVX", raceFileText());
    const std::string file = dataPath + "RACEDAY.HVX";
    const struct {
        const char* mode;
        std::string expected;
    } cases[] = {{"--csv", fixture("raceday_sailed.csv")}, {"--html", fixture("raceday_sailed.htm")}};
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(runCommandLine(c.mode, file), 0) << c.mode;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << c.mode;
    }
    // The printout names the file it was read from.
    const std::string printed = printoutText();
    testing::internal::CaptureStdout();
    EXPECT_EQ(runCommandLine("--results", file), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), printed);
    EXPECT_NE(printed.find("           FLEET: Junior\r\n           START: 11:10:00\r\n"), std::string::npos);
    exportHtml(lapCorrection, dataPath + "raceday.htm");
    EXPECT_TRUE(tidyAccepts(dataPath + "raceday.htm"));
}

// Ranked together, the fleets make one export whose lines each end with
// the boat's fleet, in either layout.
TEST_F(Exports, FleetsRankedTogetherEndEachLineWithTheBoatsFleet) {
    sailRaceDay();
    raceSetUp.fleetsScoredTogether = flagTrue;
    ASSERT_TRUE(calculateResults());
    const auto lines = splitLines(csvText());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2],
              "3,Eve East,,48112,Topper, 1365 , 2730 , 4000 ,00:45:30,01:06:40, 2 ,   ,Junior,Laps: as written");
    EXPECT_EQ(lines[7], "8,Dan Drew,,4520,Solo, 1142 , 0 , 100000 ,00:00:00,27:46:40, 0 ,DNF,Slow,Laps: as written");
    starMode = flagTrue;
    EXPECT_EQ(splitLines(csvText())[0],
              " 1,Ann Archer          ,                    ,2411      ,RS400               , 942 , 2826 , 3000 ,"
              "00:50:00,00:47:06,Fast");
    const std::string html = htmlText(lapCorrection);
    EXPECT_NE(html.find("<b>Class/<br>PN</b></td><td bgcolor=\"#eeeeee\"><b>Fleet</b></td>"), std::string::npos);
    EXPECT_NE(html.find("Topper<br> 1365</td><td bgcolor=\"#eeeeee\">Junior</td>"), std::string::npos) << html;
}

// A fleet none of whose boats has finished or has a code is left out of
// every list, heading and all.
TEST_F(Exports, AFleetWithNothingToListIsLeftOut) {
    sailRaceDay();
    for (int number : {5, 6, 7}) competitors[number].finishTime = 0;
    ASSERT_TRUE(calculateResults());
    for (const std::string& text : {printoutText(), csvText(), htmlText(lapCorrection), resultsPageText()}) {
        EXPECT_NE(text.find("Slow"), std::string::npos) << text;
        EXPECT_EQ(text.find("Junior"), std::string::npos) << text;
    }
}

TEST_F(Exports, ControlCharactersInNamesComeOutAsQuestionMarks) {
    writeData("CTRL.HVX",
              "HVX RESULTS FILE (v1.3)\r\n4 9\r\nClub\x1b]0;x\x07\r\n\r\n\r\n 36000 \r\n"
              "Ann\x1b[2J\r\nBell\x07\r\n1\x7f\r\nLaser\x1b\r\n 1100 \r\n 39600 \r\n 0 \r\n 1 \r\n\r\n");
    for (const char* mode : {"--csv", "--html", "--results"}) {
        SCOPED_TRACE(mode);
        testing::internal::CaptureStdout();
        EXPECT_EQ(runCommandLine(mode, dataPath + "CTRL.HVX"), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Ann?[2J"), std::string::npos) << out;
        EXPECT_NE(out.find("Bell?"), std::string::npos) << out;
        for (char ch : out) {
            const auto b = static_cast<unsigned char>(ch);
            // Line ends, and the form feed that ends a printout.
            if (b < 32 || b == 127) {
                EXPECT_TRUE(ch == '\r' || ch == '\n' || ch == '\f') << int(b);
            }
        }
    }
    // The race file keeps what was typed.
    raceFileName = "CTRL";
    ASSERT_TRUE(loadRace());
    ASSERT_TRUE(saveRace(dataPath + "SAVED.HVX"));
    EXPECT_NE(dataBytes("SAVED.HVX").find("Ann\x1b[2J"), std::string::npos);
}

// A name a spreadsheet would run as a formula is written behind a "'" in
// either layout, after any leading blanks; the rest of the line is as it was.
TEST_F(Exports, ATextThatWouldBeAFormulaIsGuarded) {
    const struct {
        const char *helm, *crew, *sailNo, *boatClass;
        const char *plain, *star;
    } cases[] = {
        {"=cmd|' /C calc'!A0", "+44 7700", "-12", "@SUM(A1)",
         "1,'=cmd|' /C calc'!A0,'+44 7700,'-12,'@SUM(A1), 1200 , 3600 , 3000 ,01:00:00,00:50:00, 3 ,   ,Laps: as "
         "written",
         " 1,'=cmd|' /C calc'!A0  ,'+44 7700            ,'-12       ,'@SUM(A1)            , 1200 , 3600 , 3000 ,"
         "00:50:00,01:00:00"},
        {"=HYPERLINK(\"x\",\"y\")", " =1+2", "a-1", "Laser",
         "1,\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\", '=1+2,a-1,Laser, 1200 , 3600 , 3000 ,01:00:00,00:50:00, 3 ,   ,Laps: "
         "as written",
         " 1,\"'=HYPERLINK(\"\"x\"\",\"\"y\"\") \", '=1+2               ,a-1       ,Laser               , 1200 , 3600 ,"
         " 3000 ,00:50:00,01:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.helm);
        loadSpring();
        Competitor& first = competitors[order[1]];
        first.helm = c.helm;
        first.crew = c.crew;
        first.sailNo = c.sailNo;
        first.boatClass = c.boatClass;
        EXPECT_EQ(splitLines(csvText())[0], c.plain);
        starMode = flagTrue;
        EXPECT_EQ(splitLines(csvText())[0], c.star);
        starMode = flagFalse;
    }
}

// Nobody is there to ask: a mode scores the boats without laps as 1 lap,
// says so on standard error and writes its output all the same; a race
// whose laps are all there says nothing.
TEST_F(Exports, CommandLineModesNoteTheFinishersWithoutLaps) {
    sailRaceDay();
    writeData("RACEDAY.HVX", raceFileText());
    competitors[8].laps = 0;  // Hal, in Slow, beside Cat on 2 laps
    writeData("BLANK.HVX", raceFileText());
    const std::string files = dataPath;
    for (const char* mode : {"--csv", "--table", "--page", "--html", "--results"}) {
        SCOPED_TRACE(mode);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(runCommandLine(mode, files + "BLANK.HVX"), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "halvex: " + files + "BLANK.HVX: 1 finisher has no laps: they are scored as 1 lap.\n");
        EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(runCommandLine(mode, files + "RACEDAY.HVX"), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        testing::internal::GetCapturedStdout();
    }
    // Hal's 2 laps scored as 1: 2 / (1 x 1102) x 3306, behind Cat.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    runCommandLine("--csv", files + "BLANK.HVX");
    testing::internal::GetCapturedStderr();
    const std::string csv = testing::internal::GetCapturedStdout();
    EXPECT_NE(csv.find("2,Hal Hart,,10770,Wayfarer, 1102 , 3306 , 6000 ,00:55:06,01:40:00, 1 ,   ,Laps: as written"),
              std::string::npos)
        << csv;
}

TEST_F(Exports, CommandLineFailuresExitWithTheirStatus) {
    writeData("EMPTY.HVX", "HVX RESULTS FILE (v1.3)\r\n4 9\r\nEmpty\r\n\r\n\r\n 39600 \r\n");
    writeData("SHORT.HVX", "HVX RESULTS FILE (v1.3)\r\n4 9\r\n");
    const struct {
        std::string file;
        int status;
        const char* message;
    } cases[] = {
        {dataPath + "MISSING.HVX", 1, "This file does not exist."},
        {dataPath + "nowhere/RACE.HVX", 1, "Invalid path"},
        {dataPath + "SHORT.HVX", 1, "The file you tried to load is not a valid race results file or is corrupt."},
        {dataPath + "EMPTY.HVX", 2, "There is not enough information to calculate the results."},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(runCommandLine("--csv", c.file), c.status) << c.file;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.file;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos) << c.file;
        EXPECT_TRUE(keyboard.sounds.empty());
    }
}

// On standard error a failure is one line: the box's title and message as
// the screen would show them, without the key prompt.
TEST_F(Exports, CommandLineFailuresAreOneLineWithoutTheKeyPrompt) {
    writeData("SHORT.HVX", "HVX RESULTS FILE (v1.3)\r\n4 9\r\n");
    writeData("FOREIGN.HVX", "hvx results file\r\n");
    writeData("HUGE.HVX", "HVX RESULTS FILE (v1.3)\r\n4 9\r\nHuge\r\n\r\n\r\n 36000 \r\nAnn\r\n\r\n\r\n\r\n 1" +
                              std::string(40, '0') + " \r\n 0 \r\n 0 \r\n 0 \r\n\r\n");
    std::filesystem::create_directory(dataPath + "FOLDER.HVX");
    const struct {
        std::string file;
        const char* said;
    } cases[] = {
        {"MISSING.HVX", "File not found This file does not exist."},
        {"nowhere/RACE.HVX", "Invalid Path Invalid path"},
        {"SHORT.HVX", "Load Race The file you tried to load is not a valid race results file or is corrupt."},
        {"FOREIGN.HVX", "Invalid File This is not a results file"},
        {"HUGE.HVX", "Error Error no:  6"},
        {"FOLDER.HVX", "Disk Error Disk error"},
    };
    const std::string files = dataPath;  // each run sets dataPath to its file's folder
    for (const auto& c : cases) {
        const std::string path = files + c.file;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runCommandLine("--csv", path), 1) << c.file;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "halvex: " + path + ": " + c.said + "\n");
    }
}

}  // namespace
}  // namespace halvex
