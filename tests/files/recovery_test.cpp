// The recovery file: kept within a second of a change, always whole, offered
// back at start-up, removed by Quit.
#include "files/recovery.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <utility>

#include "core/main_loop.h"
#include "core/program.h"
#include "core/race_data.h"
#include "files/race_file.h"
#include "platform/program_files.h"
#include "support/screen_test.h"
#include "ui/screen.h"

namespace halvex {
namespace {

class Recovery : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        rememberRaceAsKept();
    }

    static void enterBoat(int k, const char* helm, std::int16_t handicap, std::int32_t finish) {
        competitors[k].helm = helm;
        competitors[k].boatClass = "LASER";
        competitors[k].handicap = handicap;
        competitors[k].finishTime = finish;
    }

    static std::string kept() {
        std::string bytes;
        return readWholeFile(recoveryFilePath(), bytes) ? bytes : "(none)";
    }
};

TEST_F(Recovery, LivesInTheStateFolderTheEnvironmentNames) {
    EXPECT_EQ(recoveryFilePath(), tempFolder() + "/state/halvex/recovery.HVX");
    setenv("XDG_STATE_HOME", "relative/not/allowed", 1);
    setenv("HOME", "/home/officer", 1);
    EXPECT_EQ(recoveryFilePath(), "/home/officer/.local/state/halvex/recovery.HVX");
}

TEST_F(Recovery, NothingIsWrittenUntilTheRaceChangesThenTheWholeRace) {
    keepRecoveryFile();
    EXPECT_FALSE(fileExists(recoveryFilePath()));

    raceName = "Winter Series 3";
    enterBoat(1, "Ann", 1100, 41000);
    enterBoat(2, "Bob", 1200, 0);
    keepRecoveryFile();
    EXPECT_EQ(kept(), raceFileText());

    // A file written behind the program's back is left alone until the
    // race changes again.
    { std::ofstream(recoveryFilePath(), std::ios::binary) << "stale"; }
    keepRecoveryFile();
    EXPECT_EQ(kept(), "stale");
    competitors[2].finishTime = 41500;
    keepRecoveryFile();
    EXPECT_EQ(kept(), raceFileText());

    RaceFileReading back = parseRaceFile(splitLines(kept()));
    ASSERT_EQ(back.problem, RaceFileProblem::none);
    ASSERT_EQ(back.contents.entries.size(), 2u);
    EXPECT_EQ(back.contents.entries[1].finishTime, 41500);
    EXPECT_EQ(back.contents.raceName, "Winter Series 3");
}

// The check once a second is made cheap by comparing the race's values
// first: each value the file holds, changed on its own, must still reach it.
TEST_F(Recovery, EveryValueTheFileHoldsIsKeptWhenItAloneChanges) {
    enterBoat(maxCompetitors, "Zoe", 1000, 42000);
    competitors[7].helm = "Star Only";  // entered in star mode alone
    keepRecoveryFile();
    ASSERT_EQ(kept(), raceFileText());
    Competitor& last = competitors[maxCompetitors];
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"race name", [] { raceName = "Renamed"; }},
        {"race date", [] { raceDate = "1 May 2027"; }},
        {"race officer", [] { raceOfficer = "New Officer"; }},
        {"start time", [] { startTime = 40000.0f; }},
        {"star mode", [] { starMode = flagTrue; }},
        {"helm", [&] { last.helm = "Zed"; }},
        {"crew", [&] { last.crew = "Crew"; }},
        {"sail number", [&] { last.sailNo = "GBR 9"; }},
        {"class", [&] { last.boatClass = "TOPPER"; }},
        {"handicap", [&] { last.handicap = 1001; }},
        {"finish time", [&] { last.finishTime = 42001; }},
        {"corrected time", [&] { last.correctedTime = 3000; }},
        {"laps", [&] { last.laps = 4; }},
        {"result code", [&] { last.resultCode = "DNF"; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        keepRecoveryFile();
        EXPECT_EQ(kept(), raceFileText()) << what;
    }
    raceFileName = "RENAMED";
    keepRecoveryFile();
    std::string name;
    ASSERT_TRUE(readWholeFile(tempFolder() + "/state/halvex/recovery.name", name));
    EXPECT_EQ(name, "RENAMED\n");
}

TEST_F(Recovery, AFailedWriteIsToldOnceOnRow25AndTheProgramGoesOn) {
    // The state folder's place is taken by a file, so nothing can be written.
    { std::ofstream(tempFolder() + "/state") << "in the way"; }
    setColours(normalForeground, windowBackground);
    moveCursor(10, 20, true);
    cursorVisible = flagTrue;
    raceName = "Changed";
    keepRecoveryFile();
    EXPECT_EQ(trimBlanks(rowText(25)), "Recovery file cannot be written");
    EXPECT_EQ(screen.cursorRow, 10);
    EXPECT_EQ(screen.cursorColumn, 20);
    EXPECT_TRUE(screen.cursorShown);
    EXPECT_EQ(coloursAt(10, 20), "7/0");  // untouched cell
    EXPECT_EQ(currentBackground, windowBackground);

    clearScreen();
    raceName = "Changed again";
    keepRecoveryFile();
    EXPECT_EQ(trimBlanks(rowText(25)), "");
}

TEST_F(Recovery, QuitRemovesIt) {
    raceName = "Changed";
    keepRecoveryFile();
    ASSERT_TRUE(fileExists(recoveryFilePath()));
    removeRecoveryFile();
    EXPECT_FALSE(fileExists(recoveryFilePath()));
}

class RecoveryAtStartUp : public Recovery {
protected:
    // Leaves a recovery file as a run that ended without Quit would.
    void SetUp() override {
        Recovery::SetUp();
        raceName = "Summer Regatta";
        raceFileName = "SUMMER1";
        enterBoat(1, "Ann", 1100, 41000);
        keepRecoveryFile();
        resetRaceData();
    }
};

TEST_F(RecoveryAtStartUp, AsksAndLoadsTheRaceBackOnY) {
    keyboard.call([] {
        expectScreen(R"(
                                                                        11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                         ┌ Recover race ─────────────┐                          |
                         │                           │                          |
                         │ Halvex ended without Quit │░░                        |
                         │ while a race was open.    │░░                        |
                         │ Load it again? <Y/N>      │░░                        |
                                               ^
                         │                           │░░                        |
                         └───────────────────────────┘░░                        |
                           ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                        |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
)");
    });
    keyboard.key("y");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_EQ(raceName, "Summer Regatta");
    EXPECT_EQ(competitors[1].helm.trimmed(), "Ann");
    EXPECT_EQ(competitors[1].finishTime, 41000);
    EXPECT_EQ(raceFileName, "SUMMER1");
    EXPECT_EQ(dataPath, defaultDataPath);
}

TEST_F(RecoveryAtStartUp, AnyOtherKeyStartsEmptyAndKeepsTheFileUntilTheNextChange) {
    std::string before = kept();
    keyboard.key("n");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_EQ(raceName, "");
    EXPECT_TRUE(competitors[1].helm.blank());
    keepRecoveryFile();
    EXPECT_EQ(kept(), before);
    raceName = "Next race";
    keepRecoveryFile();
    EXPECT_EQ(kept(), raceFileText());
}

TEST_F(Recovery, NoFileNoQuestion) {
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_EQ(keyboard.presents, 0);
}

// Through the whole program: a change is kept within a second, Quit
// removes the file, and a damaged file offered back at start-up is reported
// and lands at the File menu like any failed load.
TEST_F(Recovery, TheProgramKeepsTheRaceWithinASecondAndQuitRemovesIt) {
    keyboard.key(keyCodes.down);
    keyboard.key(keyCodes.enter);  // Edit Race Info
    keyboard.type("Club Champs");
    keyboard.key(keyCodes.enter);  // the name is stored as the field is left
    keyboard.wait(1.0);
    keyboard.call([] {
        EXPECT_EQ(kept(), raceFileText());
        EXPECT_NE(kept().find("Club Champs"), std::string::npos);
    });
    keyboard.key(keyCodes.f4);
    keyboard.keys({keyCodes.escape, keyCodes.enter});  // Quit Program, Confirm Quit
    EXPECT_TRUE(run([] { runProgram(""); }));
    EXPECT_FALSE(fileExists(recoveryFilePath()));
}

TEST_F(Recovery, ADamagedFileOfferedAtStartUpIsReportedAndTheFileMenuFollows) {
    ASSERT_EQ(makeFolder(tempFolder() + "/state/halvex"), 0);
    { std::ofstream(recoveryFilePath(), std::ios::binary) << "HVX RESULTS FILE (v1.3)\r\n4 9\r\nCut short\r\n"; }
    keyboard.key("Y");
    keyboard.call([] { EXPECT_NE(screenDump().find("corrupt. Press any key."), std::string::npos) << screenDump(); });
    keyboard.key("x");
    keyboard.call([] {
        EXPECT_NE(screenDump().find("Load Race"), std::string::npos) << screenDump();  // the File menu
        EXPECT_EQ(raceName, "");
        EXPECT_EQ(raceFileName, "");
        EXPECT_EQ(dataPath, defaultDataPath);
    });
    EXPECT_FALSE(run([] { runProgram(""); }));
    EXPECT_TRUE(fileExists(recoveryFilePath()));  // kept until the race changes
}

}  // namespace
}  // namespace halvex
