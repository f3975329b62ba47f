// Saving and loading race files: the bytes written, what comes back, and
// what a failure leaves behind.
#include "files/race_file.h"

#include <cerrno>
#include <functional>

#include "files/files_test_support.h"
#include "platform/program_files.h"
#include "program/command_line.h"
#include "support/race_day.h"
#include "support/test_system.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {
namespace {

class RaceFile : public FilesTest {
protected:
    static void enter(int k, const char* helm, const char* crew, int handicap, int finish, int laps,
                      const char* code = "") {
        Competitor& c = competitors[k];
        c.helm = helm;
        c.crew = crew;
        c.sailNo = "S" + std::to_string(k);
        c.boatClass = "Laser";
        c.handicap = static_cast<std::int16_t>(handicap);
        c.finishTime = finish;
        c.correctedTime = 100 * k;
        c.laps = static_cast<std::int16_t>(laps);
        c.resultCode = code;
    }
    // Entries 3, 7 and 12 of a race, with a name too long for its field,
    // a comma and quotes, and a boat with a helm but no handicap yet, which
    // the file keeps although the results leave it out.
    static void enterGappedRace() {
        raceName = "Autumn, \"Open\"";
        raceDate = "3 Oct";
        raceOfficer = "";
        startTime = 36000;
        enter(3, "Alexandra Montgomery-Smythe", "Smith, J", 1100, 40000, 2);
        enter(7, "", "No Helm", 1200, 0, 0, "DNS");
        enter(12, "Bob \"Fast\" Lee", "", 990, 41000, 3);
        enter(15, "Helm Only", "", 0, 0, 0);
    }
    static std::string described(const Competitor& c) {
        return c.helm.str() + c.crew.str() + c.sailNo.str() + c.boatClass.str() + c.resultCode.str() + " " +
               std::to_string(c.handicap) + " " + std::to_string(c.finishTime) + " " + std::to_string(c.elapsedTime) +
               " " + std::to_string(c.correctedTime) + " " + std::to_string(c.laps);
    }
    static std::string raceState() {
        std::string state = raceName + "|" + raceDate + "|" + raceOfficer + "|" + std::to_string(startTime) + "|" +
                            std::to_string(starMode) + "\n";
        for (int k = 1; k <= maxCompetitors; ++k) {
            const Competitor& c = competitors[k];
            state += std::to_string(order[k]) + ":" + described(c) + "\n";
        }
        return state;
    }
};

TEST_F(RaceFile, SavedBytesFollowTheFormat) {
    enterGappedRace();
    ASSERT_TRUE(saveRace(dataPath + "GAPS.HVX"));
    EXPECT_EQ(dataBytes("GAPS.HVX"),
              "HVX RESULTS FILE (v1.3)\r\n4 9\r\nAutumn, \"Open\"\r\n3 Oct\r\n\r\n 36000 \r\n"
              "Alexandra Montgomery\r\nSmith, J            \r\nS3        \r\nLaser               \r\n"
              " 1100 \r\n 40000 \r\n 300 \r\n 2 \r\n   \r\n"
              "                    \r\nNo Helm             \r\nS7        \r\nLaser               \r\n"
              " 1200 \r\n 0 \r\n 700 \r\n 0 \r\nDNS\r\n"
              "Bob \"Fast\" Lee      \r\n                    \r\nS12       \r\nLaser               \r\n"
              " 990 \r\n 41000 \r\n 1200 \r\n 3 \r\n   \r\n"
              "Helm Only           \r\n                    \r\nS15       \r\nLaser               \r\n"
              " 0 \r\n 0 \r\n 1500 \r\n 0 \r\n   \r\n");
    // Nothing of the race file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempFolder()), {}), 1);
}

TEST_F(RaceFile, LoadingGivesBackEveryFieldWithTheGapsClosed) {
    enterGappedRace();
    ASSERT_TRUE(saveRace(dataPath + "GAPS.HVX"));
    const Competitor third = competitors[3], seventh = competitors[7], twelfth = competitors[12],
                     fifteenth = competitors[15];
    for (int k = 1; k <= maxCompetitors; ++k) {
        competitors[k].finishTime = 5;
        competitors[k].elapsedTime = 77;
    }
    std::swap(order[1], order[2]);
    raceName = raceDate = "changed";
    raceFileName = "GAPS";
    waitingFinishes = {40100};  // the finish line's, for the race before
    ASSERT_TRUE(loadRace());
    EXPECT_TRUE(waitingFinishes.empty());
    EXPECT_EQ(raceName, "Autumn, \"Open\"");
    EXPECT_EQ(raceDate, "3 Oct");
    EXPECT_EQ(startTime, 36000.0f);
    EXPECT_EQ(described(competitors[1]), described(third));
    EXPECT_EQ(competitors[2].crew, seventh.crew);
    EXPECT_EQ(competitors[2].resultCode, seventh.resultCode);
    EXPECT_EQ(described(competitors[3]), described(twelfth));
    EXPECT_EQ(described(competitors[4]), described(fifteenth));
    EXPECT_EQ(competitors[1].helm.str(), "Alexandra Montgomery");
    // Nothing of the race before is left, in the rest no finish time
    // either; the order is reset.
    for (int k = 5; k <= maxCompetitors; ++k) EXPECT_EQ(described(competitors[k]), described(Competitor{})) << k;
    for (int k = 1; k <= maxCompetitors; ++k) EXPECT_EQ(order[k], k);
}

// A load over a race of eight finishers, from the File menu and from the
// command line alike: what the file holds replaces that race wholly, boats
// beyond the 200 a race has room for are told of, and a file with a time
// outside the day is refused as corrupt, the race before kept.
TEST_F(RaceFile, ALoadHoldsWhatTheFileHoldsAndNothingElse) {
    const auto raceOf = [](const char* start, int boats, const char* finish) {
        std::string bytes = std::string("HVX RESULTS FILE (v1.3)\r\n4 9\r\nNew\r\n\r\n\r\n") + start + "\r\n";
        for (int k = 1; k <= boats; ++k) {
            bytes += "B" + std::to_string(k) + "\r\n\r\n\r\n\r\n 1000 \r\n" + finish + "\r\n 0 \r\n 0 \r\n\r\n";
        }
        return bytes;
    };
    const char* leftOutScreen = R"(
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                        ┌ Load Race ─────────────────┐                          |
                        │                            │                          |
                        │ LOAD.HVX holds 230 boats;  │░░                        |
                        │ a race has room for 200.   │░░                        |
                        │ The last 30 were left out. │░░                        |
                        │ Press any key.             │░░                        |
                                        ^
                        │                            │░░                        |
                        └────────────────────────────┘░░                        |
                          ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                        |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
)";
    const char* corrupt = "Load Race The file you tried to load is not a valid race results file or is corrupt.";
    // clang-format off
    const struct {
        const char* what;
        std::string bytes;
        int boats;         // in memory and in the next save; -1: refused, the race before kept
        const char* box;   // a line of the box the load shows
        bool saved;        // as raceSaved says after the load
        int status;        // of --csv
        const char* said;  // by --csv on standard error
        const char* screen = nullptr;  // the whole screen as the box waits
    } cases[] = {
        {"2 boats", raceOf(" 36000 ", 2, " 40000 "), 2, "", true, 0, ""},
        {"201 boats", raceOf(" 36000 ", 201, " 40000 "), 200, "The last one was left out.", false, 1,
         "Load Race LOAD.HVX holds 201 boats; a race has room for 200. Nothing was scored."},
        {"230 boats", raceOf(" 36000 ", 230, " 40000 "), 200, "The last 30 were left out.", false, 1,
         "Load Race LOAD.HVX holds 230 boats; a race has room for 200. Nothing was scored.", leftOutScreen},
        {"a finish in the day's last second", raceOf(" 0 ", 2, " 86399 "), 2, "", true, 0, ""},
        {"a start in the day's last second", raceOf(" 86399 ", 2, " 86399 "), 2, "", true, 2,
         "There is not enough information to calculate the results."},
        {"a start beyond 32 bits", raceOf(" 5000000000 ", 2, " 40000 "), -1, "corrupt.", true, 1, corrupt},
        {"a start before midnight", raceOf(" -1 ", 2, " 40000 "), -1, "corrupt.", true, 1, corrupt},
        {"a start after the day", raceOf(" 86399.5 ", 2, " 40000 "), -1, "corrupt.", true, 1, corrupt},
        {"a start that is no number", raceOf(" nan ", 2, " 40000 "), -1, "corrupt.", true, 1, corrupt},
        {"a finish before midnight", raceOf(" 36000 ", 2, " -1 "), -1, "corrupt.", true, 1, corrupt},
        {"a finish after the day", raceOf(" 36000 ", 2, " 86400 "), -1, "corrupt.", true, 1, corrupt},
        {"a finish beyond 32 bits", raceOf(" 36000 ", 2, " 5000000000 "), -1, "corrupt.", true, 1, corrupt},
    };
    // clang-format on
    const auto eightFinishers = [] {
        resetRaceData();
        raceName = "Old";
        for (int k = 1; k <= 8; ++k) enter(k, ("Old " + std::to_string(k)).c_str(), "", 1000, 40000 + k, 1);
    };
    const auto boatsIn = [](const std::string& bytes) { return (splitLines(bytes).size() - 6) / 9; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eightFinishers();
        dataPath = tempFolder() + "/";
        ASSERT_TRUE(saveRace(dataPath + "OLD.HVX"));
        const std::string before = raceState();
        writeData("LOAD.HVX", c.bytes);
        raceFileName = "LOAD";
        clearScreen();
        if (c.screen != nullptr) keyboard.call([&] { expectScreen(c.screen); });
        if (*c.box != '\0') keyboard.key("x");
        EXPECT_EQ(outcome([] { loadRace(); }), c.boats < 0 ? "restarted" : "returned");
        reopenFileMenu = flagFalse;
        EXPECT_TRUE(screenShows(c.box)) << screenDump();
        EXPECT_EQ(raceSaved(), c.saved);
        if (c.boats < 0) {
            EXPECT_EQ(raceState(), before);
        } else {
            EXPECT_EQ(raceName, "New");
            int notBlank = 0;
            for (int k = c.boats + 1; k <= maxCompetitors; ++k) notBlank += competitors[k] == Competitor{} ? 0 : 1;
            EXPECT_EQ(notBlank, 0);
            ASSERT_TRUE(saveRace(dataPath + "NEXT.HVX"));
            EXPECT_EQ(boatsIn(dataBytes("NEXT.HVX")), static_cast<std::size_t>(c.boats));
        }

        eightFinishers();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(runCommandLine("--csv", tempFolder() + "/LOAD.HVX"), c.status);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.status == 0) {
            EXPECT_EQ(splitLines(out).size(), static_cast<std::size_t>(c.boats));
            EXPECT_EQ(said, "");
        } else {
            EXPECT_TRUE(out.empty()) << "--csv wrote " << splitLines(out).size() << " lines";
            EXPECT_EQ(said, "halvex: " + tempFolder() + "/LOAD.HVX: " + c.said + "\n");
        }
    }
}

TEST_F(RaceFile, StarModeComesFromTheHeaderAndGoesBackIntoIt) {
    writeData("STAR.HVX",
              "HVX RESULTS FILE*\r\n4 9\r\nStar\r\n\r\n\r\n 0 \r\n"
              "Helm Only\r\n\r\n\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n\r\n");
    raceFileName = "STAR";
    ASSERT_TRUE(loadRace());
    EXPECT_EQ(starMode, flagTrue);
    EXPECT_EQ(competitors[1].helm.str(), "Helm Only           ");
    ASSERT_TRUE(saveRace(dataPath + "STAR2.HVX"));
    const auto lines = splitLines(dataBytes("STAR2.HVX"));
    EXPECT_EQ(lines[0], "HVX RESULTS FILE (v1.3)*");
    ASSERT_EQ(lines.size(), 15u);  // the helm-only entry is written in star mode
    EXPECT_EQ(lines[6], "Helm Only           ");
    EXPECT_EQ(starMode, flagTrue);  // saving leaves it as the load left it

    writeData("PLAIN.HVX", "HVX RESULTS FILE (v1.0)\r\n4 9\r\nPlain\r\n\r\n\r\n 0 \r\n");
    raceFileName = "PLAIN";
    ASSERT_TRUE(loadRace());
    EXPECT_EQ(starMode, flagFalse);
}

TEST_F(RaceFile, ADosFileWithCrLfAndAnOldSevenLineFileWithLfLoad) {
    writeData("spring.hvx", fixture("spring.hvx"));
    raceFileName = "SPRING";  // another letter case finds the file
    ASSERT_TRUE(loadRace());
    EXPECT_EQ(raceName, "Spring & <Open> Cup");
    EXPECT_EQ(competitors[1].crew.str(), "Jos\x82 Smith          ");
    EXPECT_EQ(competitors[5].helm.str(), "Smith, \"Jo\"         ");
    EXPECT_EQ(competitors[5].resultCode.str(), "DNF");
    EXPECT_EQ(competitors[3].laps, 3);

    // No line end after the last line, and an empty race name.
    competitors = {};  // no finish times left over from the race before
    std::string old = fixture("old_seven_line.hvx");
    writeData("OLD.HVX", old.substr(0, old.size() - 1));
    raceFileName = "OLD";
    ASSERT_TRUE(loadRace());
    EXPECT_EQ(raceName, "OLD");  // the file's name stands in for it
    EXPECT_EQ(competitors[1].helm.trimmed(), "Old Salt");
    EXPECT_EQ(competitors[2].finishTime, 39100);
    EXPECT_EQ(competitors[2].correctedTime, 0);
    EXPECT_EQ(competitors[2].laps, 0);
    EXPECT_TRUE(competitors[2].resultCode.blank());
    EXPECT_TRUE(competitors[3].helm.blank());

    ASSERT_TRUE(saveRace(dataPath + "OLD.HVX"));
    const auto lines = splitLines(dataBytes("OLD.HVX"));
    EXPECT_EQ(lines[1], "4 9");
    EXPECT_EQ(lines[2], "OLD");
    EXPECT_EQ(lines.size(), 6u + 2 * 9);
}

TEST_F(RaceFile, EmptyLinesAfterTheLastBlockAreNoBlock) {
    writeData("TAIL.HVX", fixture("spring.hvx") + "\r\n\r\n");
    raceFileName = "TAIL";
    EXPECT_EQ(outcome([] { EXPECT_TRUE(loadRace()); }), "returned");
    EXPECT_EQ(competitors[5].resultCode.str(), "DNF");
    EXPECT_TRUE(competitors[6].helm.blank());
}

TEST_F(RaceFile, AFailedLoadLeavesTheRaceInMemoryAsItWas) {
    const std::string spring = fixture("spring.hvx");
    const auto withLine = [&](std::size_t line, const std::string& text) {
        auto lines = splitLines(spring);
        lines[line] = text;
        std::string bytes;
        for (const auto& l : lines) bytes += l + "\r\n";
        return bytes;
    };
    // clang-format off
    const struct {
        const char* what;
        std::string bytes;  // "" for no file at all
        int openFault;
        const char* seen;
        const char* outcome;
        Flag reopensFileMenu;
    } cases[] = {
        {"no file", "", 0, "This file does not exist.", "returned", flagFalse},
        {"no permission", spring, EACCES, "Disk error", "returned", flagFalse},
        {"not a race file", "hvx results file\r\n", 0, "This is not a results file", "returned", flagFalse},
        {"ends in a block", spring.substr(0, spring.size() - 12), 0, "The file you tried to load is not",
         "restarted", flagTrue},
        {"no number", withLine(10, " 11OO "), 0, "The file you tried to load is not", "restarted", flagTrue},
        {"number too large", withLine(19, " 40000 "), 0, "Error no:  6", "restarted", flagFalse},
        {"start time beyond any number", withLine(5, " 1" + std::string(40, '0') + " "), 0,
         "The file you tried to load is not", "restarted", flagTrue},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetRaceData();
        dataPath = tempFolder() + "/";
        enterGappedRace();
        competitors[3].elapsedTime = 77;
        std::swap(order[4], order[9]);
        const std::string before = raceState();
        std::filesystem::remove(dataPath + "BAD.HVX");
        if (!c.bytes.empty()) writeData("BAD.HVX", c.bytes);
        failChannelOpens(c.openFault);
        raceFileName = "BAD";
        keyboard.key("x");
        EXPECT_EQ(outcome([] { EXPECT_FALSE(loadRace()); }), c.outcome);
        failChannelOpens(0);
        EXPECT_TRUE(screenShows(c.seen)) << screenDump();
        EXPECT_EQ(reopenFileMenu, c.reopensFileMenu);
        reopenFileMenu = flagFalse;
        EXPECT_EQ(raceState(), before);
        EXPECT_FALSE(channelOpen());
        EXPECT_EQ(errorFlag, 0);
    }
}

// The boxes with which loading tells of a missing or a foreign file: the
// message, an empty line, and the key prompt.
TEST_F(RaceFile, AMissingOrForeignFileIsToldInItsBox) {
    // clang-format off
    const struct {
        const char* what;
        std::string bytes;  // "" for no file at all
        const char* title;
        const char* lines[4];
    } cases[] = {
        {"no file", "", "File not found", {"This file does not exist.", "", "Press any key.", ""}},
        {"not a race file", "hvx results file\r\n", "Invalid File",
         {"This is not a results file", "", "Press any key.", ""}},
    };
    // clang-format on
    const auto boxRows = [] {
        std::string rows;
        for (int row = 9; row <= 17; ++row) rows += rowText(row, 20, 60) + "|\n";
        return rows;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearScreen();
        showMessage(c.title, c.lines[0], c.lines[1], c.lines[2], c.lines[3]);
        const std::string expected = boxRows();
        clearScreen();
        std::filesystem::remove(dataPath + "BOX.HVX");
        if (!c.bytes.empty()) writeData("BOX.HVX", c.bytes);
        raceFileName = "BOX";
        keyboard.key("x");
        EXPECT_EQ(outcome([] { EXPECT_FALSE(loadRace()); }), "returned");
        EXPECT_EQ(boxRows(), expected);
    }
}

// A number's line may carry blanks and tabs around the number; a text line
// loses only its leading blanks, and keeps a tab as typed. A start time's
// fraction goes as it would with the next save.
TEST_F(RaceFile, BlanksAndTabsAroundNumbersBlanksBeforeTexts) {
    const auto reading =
        parseRaceFile(splitLines("HVX RESULTS FILE (v1.3)\r\n4 9\r\n  Spring \r\n\t3 May\r\n"
                                 " \t\r\n\t 36000.5 \t\r\n"
                                 "   Ann  \r\n \tBob\r\n  \r\nLaser\r\n\t1100 \r\n 40000\t\r\n"
                                 " 0 \r\n+2\r\n  DNF\r\n"));
    ASSERT_EQ(reading.problem, RaceFileProblem::none);
    const RaceFileContents& race = reading.contents;
    EXPECT_EQ(race.raceName, "Spring ");
    EXPECT_EQ(race.raceDate, "\t3 May");
    EXPECT_EQ(race.raceOfficer, "\t");
    EXPECT_EQ(race.fleets.at(0).startTime, 36000.0f);  // the fraction rounded as a save rounds it, the half to even
    ASSERT_EQ(race.entries.size(), 1u);
    const Competitor& c = race.entries[0];
    EXPECT_EQ(c.helm.str(), std::string("Ann") + std::string(17, ' '));
    EXPECT_EQ(c.crew.trimmed(), "\tBob");
    EXPECT_TRUE(c.sailNo.blank());
    EXPECT_EQ(c.handicap, 1100);
    EXPECT_EQ(c.finishTime, 40000);
    EXPECT_EQ(c.laps, 2);
    EXPECT_EQ(c.resultCode.str(), "DNF");
}

// A number line is a whole number, signed or not ("+" may stand before the
// sign), with blanks or tabs around it and nothing else; one beyond its
// field's limits is too large, however many digits it has. The handicap is
// a 16-bit field, the corrected time a 32-bit one.
TEST_F(RaceFile, NumbersInTheirFieldsLimits) {
    const struct {
        const char* handicap;
        const char* corrected;
        RaceFileProblem problem;
        int handicapRead, correctedRead;
    } cases[] = {
        {" 1088 ", " 40000 ", RaceFileProblem::none, 1088, 40000},
        {"\t+1088\t", "0040000", RaceFileProblem::none, 1088, 40000},
        {"-32768", "-2147483648", RaceFileProblem::none, -32768, -2147483647 - 1},
        {"32767", "2147483647", RaceFileProblem::none, 32767, 2147483647},
        {"+-5", "-0", RaceFileProblem::none, -5, 0},
        {"32768", "0", RaceFileProblem::numberTooLarge, 0, 0},
        {"-32769", "0", RaceFileProblem::numberTooLarge, 0, 0},
        {"0", "2147483648", RaceFileProblem::numberTooLarge, 0, 0},
        {"0", "-2147483649", RaceFileProblem::numberTooLarge, 0, 0},
        {"0", "99999999999999999999999999", RaceFileProblem::numberTooLarge, 0, 0},
        {"0", "-99999999999999999999999999", RaceFileProblem::numberTooLarge, 0, 0},
        {"0", "99999999999999999999999999x", RaceFileProblem::corrupt, 0, 0},
        {"", "0", RaceFileProblem::corrupt, 0, 0},
        {"+", "0", RaceFileProblem::corrupt, 0, 0},
        {"-", "0", RaceFileProblem::corrupt, 0, 0},
        {"-+5", "0", RaceFileProblem::corrupt, 0, 0},
        {"++5", "0", RaceFileProblem::corrupt, 0, 0},
        {"10 88", "0", RaceFileProblem::corrupt, 0, 0},
        {"1088.0", "0", RaceFileProblem::corrupt, 0, 0},
        {"0x10", "0", RaceFileProblem::corrupt, 0, 0},
        {"1e3", "0", RaceFileProblem::corrupt, 0, 0},
        {"\v1088", "0", RaceFileProblem::corrupt, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.handicap) + " / " + c.corrected);
        const auto reading =
            parseRaceFile(splitLines(std::string("HVX RESULTS FILE (v1.3)\r\n4 9\r\nR\r\n\r\n\r\n 0 \r\n"
                                                 "Ann\r\n\r\n\r\nLaser\r\n") +
                                     c.handicap + "\r\n 0 \r\n" + c.corrected + "\r\n 1 \r\n\r\n"));
        EXPECT_EQ(reading.problem, c.problem);
        if (c.problem != RaceFileProblem::none) continue;
        ASSERT_EQ(reading.contents.entries.size(), 1u);
        EXPECT_EQ(reading.contents.entries[0].handicap, c.handicapRead);
        EXPECT_EQ(reading.contents.entries[0].correctedTime, c.correctedRead);
        EXPECT_EQ(reading.contents.entries[0].laps, 1);
    }
}

TEST_F(RaceFile, EmptyAndHeaderOnlyFilesEndTooEarly) {
    for (const char* bytes : {"", "HVX RESULTS FILE (v1.3)\r\n"}) {
        const auto reading = parseRaceFile(splitLines(bytes));
        EXPECT_EQ(reading.problem, RaceFileProblem::corrupt) << bytes;
    }
    std::string many = "HVX RESULTS FILE\n4 9\n\n\n\n 0 \n";
    for (int k = 0; k < 205; ++k) many += "H\n\n\n\n 1000 \n 0 \n 0 \n 0 \n\n";
    const auto reading = parseRaceFile(splitLines(many));
    EXPECT_EQ(reading.problem, RaceFileProblem::none);
    EXPECT_EQ(reading.contents.entries.size(), 200u);
    EXPECT_EQ(reading.boatsLeftOut, 5u);
}

TEST_F(RaceFile, AFailedSaveKeepsTheOldFile) {
    const std::string old = fixture("spring.hvx");
    const struct {
        const char* what;
        int failingStep;  // 1 opens the file, 2 writes it
        int osError;
        const char* seen;
        const char* outcome;
        Flag reopensFileMenu;
    } cases[] = {
        {"disk full", 2, ENOSPC, "This disk is full.", "restarted", flagTrue},
        {"write error", 2, EIO, "Disk error", "returned", flagFalse},
        {"no permission", 1, EACCES, "Disk error", "returned", flagFalse},
        {"read-only disk", 1, EROFS, "Disk error", "returned", flagFalse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeData("RACE.HVX", old);
        enterGappedRace();
        failFileStep(c.failingStep, c.osError);
        keyboard.key("x");
        EXPECT_EQ(outcome([] { EXPECT_FALSE(saveRace(dataPath + "RACE.HVX")); }), c.outcome);
        clearChannelFaults();
        EXPECT_TRUE(screenShows(c.seen)) << screenDump();
        EXPECT_EQ(reopenFileMenu, c.reopensFileMenu);
        reopenFileMenu = flagFalse;
        EXPECT_EQ(dataBytes("RACE.HVX"), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempFolder()), {}), 1);
    }
    keyboard.key("x");
    EXPECT_EQ(outcome([&] { EXPECT_FALSE(saveRace(dataPath + "no-such-folder/RACE.HVX")); }), "returned");
    EXPECT_TRUE(screenShows("Invalid path")) << screenDump();
}

// Files that no race could be: a device without end, a pipe nobody writes
// to, a file far larger than any race, a line longer than any field. Each
// is refused at once, as a damaged file is, and the race stays as it was;
// a file just within the limits loads.
TEST_F(RaceFile, FilesNoRaceCouldBeAreRefusedAsCorrupt) {
    const std::string spring = fixture("spring.hvx");
    const auto withRaceName = [&](const std::string& name) {
        auto lines = splitLines(spring);
        lines[2] = name;
        std::string bytes;
        for (const auto& l : lines) bytes += l + "\r\n";
        return bytes;
    };
    const auto paddedTo = [&](std::size_t size) { return spring + std::string(size - spring.size(), '\n'); };
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool loads;
    };
    // clang-format off
    std::vector<Case> cases = {
        {"larger than any race", [&](const std::string&) { writeData("BAD.HVX", paddedTo(largestFileRead + 1)); },
         false},
        {"a line longer than any field",
         [&](const std::string&) { writeData("BAD.HVX", withRaceName(std::string(longestLineRead + 1, 'x'))); },
         false},
        {"as large as a file may be", [&](const std::string&) { writeData("BAD.HVX", paddedTo(largestFileRead)); },
         true},
        {"a line as long as a line may be",
         [&](const std::string&) { writeData("BAD.HVX", withRaceName(std::string(longestLineRead, 'x'))); }, true},
    };
    // clang-format on
    for (const SpecialFile& special : specialFiles()) cases.push_back({special.what, special.make, false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetRaceData();
        dataPath = tempFolder() + "/";
        enterGappedRace();
        const std::string before = raceState();
        std::filesystem::remove(dataPath + "BAD.HVX");
        c.make(dataPath + "BAD.HVX");
        raceFileName = "BAD";
        clearScreen();
        if (c.loads) {
            EXPECT_EQ(outcome([] { EXPECT_TRUE(loadRace()); }), "returned");
            EXPECT_EQ(competitors[5].resultCode.str(), "DNF");
        } else {
            keyboard.key("x");
            EXPECT_EQ(outcome([] { EXPECT_FALSE(loadRace()); }), "restarted");
            EXPECT_TRUE(screenShows("The file you tried to load is not")) << screenDump();
            EXPECT_TRUE(screenShows("corrupt. Press any key.")) << screenDump();
            EXPECT_EQ(reopenFileMenu, flagTrue);
            reopenFileMenu = flagFalse;
            EXPECT_EQ(raceState(), before);
        }
        EXPECT_FALSE(channelOpen());
        EXPECT_EQ(errorFlag, 0);
    }
}

// A race of fleets is saved whole: every fleet with its rule and start,
// and each boat's fleet, in the fixture's bytes. Loading it over another
// race gives the same race back.
TEST_F(RaceFile, ARaceOfFleetsSavesAndLoadsWhole) {
    enterRaceDay();
    competitors[2].finishTime = 43210;
    competitors[2].laps = 3;
    competitors[6].resultCode = "DNF";
    ASSERT_TRUE(saveRace(dataPath + "RACEDAY.HVX"));
    EXPECT_EQ(dataBytes("RACEDAY.HVX"), fixture("raceday.hvx"));
    const auto raceDayFleets = fleets;
    const auto raceDayBoats = competitors;

    resetRaceData();
    dataPath = tempFolder() + "/";
    enterGappedRace();
    raceFileName = "RACEDAY";
    ASSERT_TRUE(loadRace());
    EXPECT_EQ(fleetCount, 3);
    EXPECT_EQ(fleets, raceDayFleets);
    EXPECT_EQ(competitors, raceDayBoats);
    EXPECT_TRUE(raceSaved());
    fleets[3].classes = "Topper";
    EXPECT_FALSE(raceSaved());

    // Back to one fleet, as every race was: the file every version reads.
    fleetCount = 1;
    fleets[1] = {};
    startTime = 39600.0f;
    ASSERT_TRUE(saveRace(dataPath + "ONE.HVX"));
    EXPECT_EQ(dataBytes("ONE.HVX").substr(0, 30), "HVX RESULTS FILE (v1.3)\r\n4 9\r\n");
}

// The times of each crossing follow the race after its end-of-file mark,
// where a reader of the race stops: the race reads as it would without
// them, and a load gives every boat its own back.
TEST_F(RaceFile, CrossingsFollowTheRaceWhereNoReaderOfItLooks) {
    enterGappedRace();
    competitors[3].crossings = {37000, 38000, 40000};
    competitors[12].crossings = {41000};
    ASSERT_TRUE(saveRace(dataPath + "LAPS.HVX"));
    const std::string bytes = dataBytes("LAPS.HVX");
    const std::size_t mark = bytes.find('\x1a');
    ASSERT_NE(mark, std::string::npos);
    EXPECT_EQ(bytes.substr(mark), "\x1aHalvex crossings of the line\r\n1 37000 38000 40000\r\n3 41000\r\n");
    EXPECT_EQ(parseRaceFile(splitLines(bytes)).contents.entries.size(), 4u);

    const auto sailed = competitors;
    resetRaceData();
    dataPath = tempFolder() + "/";
    raceFileName = "LAPS";
    ASSERT_TRUE(loadRace());
    EXPECT_EQ(competitors[1].crossings, sailed[3].crossings);
    EXPECT_EQ(competitors[3].crossings, sailed[12].crossings);
    EXPECT_TRUE(competitors[2].crossings.empty());
    EXPECT_TRUE(raceSaved());

    // A line naming no boat of the race, or a time outside the day, is
    // passed over; the race loads.
    writeData("BAD.HVX", bytes.substr(0, mark) + "\x1aHalvex crossings of the line\r\n9 40000\r\n2 90000\r\nx\r\n");
    raceFileName = "BAD";
    ASSERT_TRUE(loadRace());
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(competitors[k].crossings.empty()) << k;
}

// A version that knows one start takes a file as its own by the words
// "HVX RESULTS FILE" at its start, and refuses any other as "not a results
// file": a race of fleets never reaches its scoring.
TEST_F(RaceFile, AFileOfFleetsIsNoneToAReaderOfOneStart) {
    const std::string raceDay = fixture("raceday.hvx");
    EXPECT_NE(raceDay.substr(0, 16), "HVX RESULTS FILE");
    EXPECT_EQ(raceDay.substr(0, raceDay.find('\r')), "HVX FLEETS FILE (v2.0)");
}

TEST_F(RaceFile, FleetsNoRaceCanHaveAreCorrupt) {
    const std::vector<std::string> raceDay = splitLines(fixture("raceday.hvx"));
    // Line 6 is the count of fleets, 7 to 10 the set-up of the starts, 11
    // to 43 the three fleets, and the boats' blocks of ten lines follow.
    // clang-format off
    const struct {
        const char* what;
        std::size_t line;
        const char* text;
    } cases[] = {
        {"no fleet", 5, " 0 "},
        {"seven fleets", 5, " 7 "},
        {"a sequence of no minutes", 6, " 0 "},
        {"a preparatory flag of no kind", 7, " 6 "},
        {"a flag neither set nor clear", 9, " 1 "},
        {"a rule of no kind", 12, " 3 "},
        {"a fleet's start past the day", 16, " 86400 "},
        {"laps of the course below none", 18, " -1 "},
        {"a lap rule of no kind", 19, " 3 "},
        {"a boat in a fleet the race lacks", 43 + 9, " 4 "},
        {"a boat in a fleet below the first", 43 + 9, " -1 "},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::vector<std::string> lines = raceDay;
        lines.at(c.line) = c.text;
        EXPECT_EQ(parseRaceFile(lines).problem, RaceFileProblem::corrupt) << c.what;
    }
    EXPECT_EQ(parseRaceFile(raceDay).problem, RaceFileProblem::none);
}

// DOS ends a text file with Ctrl+Z. The race is what comes before it;
// nothing after it is read.
TEST_F(RaceFile, CtrlZEndsTheText) {
    const std::string spring = fixture("spring.hvx");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"at the end", spring + "\x1a"},
        {"then more", spring + "\x1aHelm\r\n\r\n"},
        {"before the last line end", spring.substr(0, spring.size() - 2) + "\x1a\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetRaceData();
        dataPath = tempFolder() + "/";
        writeData("DOS.HVX", c.bytes);
        raceFileName = "DOS";
        EXPECT_EQ(outcome([] { EXPECT_TRUE(loadRace()); }), "returned");
        EXPECT_EQ(competitors[5].resultCode.str(), "DNF");
        EXPECT_TRUE(competitors[6].helm.blank());
        const auto reading = parseRaceFile(splitLines(c.bytes));
        EXPECT_EQ(reading.problem, RaceFileProblem::none);
        EXPECT_EQ(reading.contents.entries.size(), 5u);
    }
}

}  // namespace
}  // namespace halvex
