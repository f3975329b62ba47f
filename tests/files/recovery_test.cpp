// The recovery file: kept within a second of a change, always whole, one
// for each running program, offered back at start-up once its program has
// ended, removed by Quit, and never kept in a folder others may write to.
#include "files/recovery.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <utility>
#include <vector>

#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "files/recovery_test_support.h"
#include "platform/program_files.h"
#include "platform/state_lock.h"
#include "program/main_loop.h"
#include "program/program.h"
#include "support/screen_test.h"
#include "ui/screen.h"

namespace halvex {
namespace {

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
        {"a second fleet", [] { fleetCount = 2; }},
        {"a fleet's name", [] { fleets[2].name = "Slow"; }},
        {"a fleet's rule", [] { fleets[2].rule = FleetRule::classes; }},
        {"a fleet's classes", [] { fleets[2].classes = "Solo"; }},
        {"a fleet's handicaps", [] { fleets[2].lowestHandicap = 1050; }},
        {"a later fleet's start", [] { fleets[2].startTime = 40200.0f; }},
        {"a boat's fleet", [&] { last.fleet = 2; }},
        {"a fleet's class flag", [] { fleets[2].classFlag = "Flag 3"; }},
        {"boats over a fleet's line", [] { fleets[2].overTheLine = flagTrue; }},
        {"the length of the sequence", [] { raceSetUp.sequenceMinutes = 3; }},
        {"the preparatory flag", [] { raceSetUp.preparatoryFlag = PreparatoryFlag::u; }},
        {"where a recalled fleet starts", [] { raceSetUp.recalledFleet = RecalledFleet::startsAfterLast; }},
        {"the fleets scored together", [] { raceSetUp.fleetsScoredTogether = flagTrue; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        keepRecoveryFile();
        EXPECT_EQ(kept(), raceFileText()) << what;
    }
    raceFileName = "RENAMED";
    keepRecoveryFile();
    EXPECT_EQ(bytesAt(std::filesystem::path(recoveryFilePath()).replace_extension(".name").string()), "RENAMED\n");
}

// The finish line's waiting finishes follow the race after the end-of-file
// mark, so that the race reads as before and one write keeps both; each
// change of them alone reaches the file.
TEST_F(Recovery, WaitingFinishesAreKeptAfterTheRaceWhereNoRaceReaderLooks) {
    raceName = "Winter Series 3";
    enterBoat(1, "Ann", 1100, 41000);
    waitingFinishes = {41005, 41006};
    keepRecoveryFile();
    EXPECT_EQ(kept(), raceFileText() + "\x1aHalvex finishes not yet named\r\n41005\r\n41006\r\n");
    RaceFileReading back = parseRaceFile(splitLines(kept()));
    EXPECT_EQ(back.problem, RaceFileProblem::none);
    EXPECT_EQ(back.contents.entries.size(), 1u);

    waitingFinishes.erase(waitingFinishes.begin());
    keepRecoveryFile();
    EXPECT_EQ(kept(), raceFileText() + "\x1aHalvex finishes not yet named\r\n41006\r\n");
    waitingFinishes.clear();
    keepRecoveryFile();
    EXPECT_EQ(kept(), raceFileText());
}

TEST_F(Recovery, WaitingFinishesAreOfferedBackWithTheRace) {
    raceName = "Summer Regatta";
    enterBoat(1, "Ann", 1100, 41000);
    waitingFinishes = {41005, 41006};
    keepRecoveryFile();
    resetRaceData();
    keyboard.key("y");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_EQ(raceName, "Summer Regatta");
    EXPECT_EQ(competitors[1].finishTime, 41000);
    EXPECT_EQ(waitingFinishes, (std::vector<std::int32_t>{41005, 41006}));
    // Loaded as kept: nothing to write until the next change.
    const std::string before = kept();
    keepRecoveryFile();
    EXPECT_EQ(kept(), before);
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

// The clock's turn reaches the screen before the change goes to the disk,
// where a write may wait tens of milliseconds: the officer times finishes
// by that clock.
TEST_F(Recovery, TheClockTurnIsShownBeforeTheChangeGoesToTheDisk) {
    keyboard.setClock(39599.5);  // 10:59:59.5
    struct Shown {
        std::string clock;  // row 1, columns 73 to 80, as presented
        bool kept;          // the recovery file held the change by then
    };
    std::vector<Shown> shown;
    keyboard.whenPresented = [&] {
        std::string clock;
        for (int column = 72; column < 80; ++column) {
            clock += static_cast<char>(keyboard.presented.cells[0][column].character);
        }
        shown.push_back({clock, kept().find("Night Race") != std::string::npos});
    };
    keyboard.wait(0.4);
    keyboard.call([] { raceName = "Night Race"; });
    keyboard.wait(0.2);  // 11:00:00.1: the change is kept as the clock turns
    EXPECT_FALSE(run(pause));
    keyboard.whenPresented = nullptr;
    const auto turn = std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.clock == "11:00:00"; });
    ASSERT_NE(turn, shown.end());
    EXPECT_FALSE(turn->kept) << "the clock turned on the screen only after the write";
    EXPECT_TRUE(shown.back().kept);
    EXPECT_EQ(kept(), raceFileText());
}

TEST_F(Recovery, QuitRemovesIt) {
    raceName = "Changed";
    raceFileName = "CHANGED";
    keepRecoveryFile();
    ASSERT_TRUE(fileExists(recoveryFilePath()));
    removeRecoveryFile();
    EXPECT_EQ(stateNames(), std::vector<std::string>{});  // its race, its name and its lock
}

// Two programs started with one state folder: the one that is running holds
// its lock, and the other never asks about its race, writes over it or
// removes it. An earlier version's single file is held the same way by the
// program that has offered it.
TEST_F(Recovery, ARunningProgramsRaceIsNeitherOfferedNorTouched) {
    for (const std::string stem : {"recovery", "rec-ab12"}) {
        SCOPED_TRACE(stem);
        leaveRace(stem, "Still Running", 5);
        holdAsRunning(stem);
        const std::string theirs = bytesAt(stateFile(stem + ".HVX"));
        EXPECT_TRUE(run(offerRecovery));
        EXPECT_EQ(keyboard.presents, 0) << "asked about a running program's race";
        raceName = "Mine";
        keepRecoveryFile();
        EXPECT_EQ(kept(), raceFileText());
        removeRecoveryFile();
        EXPECT_EQ(bytesAt(stateFile(stem + ".HVX")), theirs);
        EXPECT_EQ(stateNames(), (std::vector<std::string>{stem + ".HVX", stem + ".lock", stem + ".name"}));
        for (FileLock lock : runningLocks) releaseLock(lock);
        runningLocks.clear();
        std::filesystem::remove_all(stateFiles());
    }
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

// The race loaded is this program's own recovery file from then on: Quit
// removes it, a change replaces it.
TEST_F(RecoveryAtStartUp, YMakesTheRaceThisProgramsOwn) {
    const std::string left = recoveryFilePath();
    const std::string before = kept();
    keyboard.key("y");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_NE(recoveryFilePath(), left);
    EXPECT_FALSE(fileExists(left));
    EXPECT_EQ(kept(), before);
    EXPECT_EQ(bytesAt(std::filesystem::path(recoveryFilePath()).replace_extension(".name").string()), "SUMMER1\n");
    removeRecoveryFile();
    EXPECT_EQ(stateNames(), std::vector<std::string>{});
}

// No race file holds a race brought back, so Quit and Clear Finishing Times
// ask about it until it is saved.
TEST_F(RecoveryAtStartUp, ARaceBroughtBackCountsAsUnsavedUntilSaved) {
    keyboard.key("y");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_FALSE(raceSaved());
    ASSERT_TRUE(saveRace(tempFolder() + "/SUMMER1.HVX"));
    EXPECT_TRUE(raceSaved());
}

// A race declined is not lost before the officer's new race takes its
// place: it stays through a Quit with nothing changed (and is offered again
// at the next start), and no other program offers it meanwhile.
TEST_F(RecoveryAtStartUp, AnyOtherKeyStartsEmptyAndKeepsTheFileUntilTheNextChange) {
    const std::string left = recoveryFilePath();
    const std::string leftStem = std::filesystem::path(left).stem().string();
    const std::string before = kept();
    keyboard.key("n");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_EQ(raceName, "");
    EXPECT_TRUE(competitors[1].helm.blank());
    EXPECT_FALSE(lockFree(leftStem));
    keepRecoveryFile();
    removeRecoveryFile();
    EXPECT_EQ(bytesAt(left), before);

    keyboard.key("n");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_EQ(keyboard.readKey(), "") << "the race declined before was not offered again";
    keepRecoveryFile();
    EXPECT_EQ(bytesAt(left), before);
    raceName = "Next race";
    keepRecoveryFile();
    EXPECT_EQ(kept(), raceFileText());
    EXPECT_FALSE(fileExists(left));
    const std::string own = std::filesystem::path(recoveryFilePath()).stem().string();
    EXPECT_EQ(stateNames(), (std::vector<std::string>{own + ".HVX", own + ".lock"}));
}

// Several races left: one question each, newest first, each naming its race;
// an earlier version's file among them. Y ends the questions, and the races
// not asked about are left for the next start.
TEST_F(Recovery, RacesOfEndedProgramsAreOfferedNewestFirst) {
    leaveRace("recovery", "Earlier Version", 300);
    leaveRace("rec-aaaa", "Newest Race", 10);
    leaveRace("rec-dddd", "", 100);
    leaveRace("rec-eeee", "Oldest Race", 400);
    leaveRace("rec-bbbb", "Still Running", 5);
    holdAsRunning("rec-bbbb");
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
                         ┌ Recover race 1 of 4 ──────┐                          |
                         │                           │                          |
                         │ Halvex ended without Quit │░░                        |
                         │ while this race was open: │░░                        |
                         │ Newest Race               │░░                        |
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
)");
    });
    keyboard.key("n");
    keyboard.call([] {
        EXPECT_EQ(trimBlanks(rowText(9, 26, 54)), "┌ Recover race 2 of 4 ──────┐");
        EXPECT_EQ(trimBlanks(rowText(13, 26, 54)), "│ (no race name)            │");
    });
    keyboard.key("n");
    keyboard.call([] {
        EXPECT_EQ(trimBlanks(rowText(9, 26, 54)), "┌ Recover race 3 of 4 ──────┐");
        EXPECT_EQ(trimBlanks(rowText(13, 26, 54)), "│ Earlier Version           │");
    });
    keyboard.key("y");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_EQ(raceName, "Earlier Version");
    EXPECT_EQ(raceFileName, "SAVED1");
    EXPECT_FALSE(fileExists(stateFile("recovery.HVX")));
    EXPECT_FALSE(lockFree("rec-aaaa"));  // declined: held
    EXPECT_TRUE(lockFree("rec-eeee"));   // not asked about: for the next start

    competitors[1].finishTime = 41100;
    keepRecoveryFile();
    EXPECT_EQ(kept(), raceFileText());
    for (const char* gone : {"rec-aaaa.HVX", "rec-aaaa.name", "rec-aaaa.lock", "rec-dddd.HVX"}) {
        EXPECT_FALSE(fileExists(stateFile(gone))) << gone;
    }
    EXPECT_TRUE(fileExists(stateFile("rec-eeee.HVX")));
    EXPECT_TRUE(fileExists(stateFile("rec-bbbb.HVX")));
}

// A race brought back is what its recovery file holds: its own race name
// or none, never the recovery file's name, which would go into every save
// and heading; all its boats or a word about those left out; and a time
// outside the day is refused as in any race file, the race staying empty.
TEST_F(Recovery, ARaceBroughtBackIsWhatItsFileHolds) {
    const auto raceOf = [](const char* name, const char* start, const char* finish, int boats = 1) {
        std::string bytes = std::string("HVX RESULTS FILE (v1.3)\r\n4 9\r\n") + name + "\r\n\r\n\r\n" + start + "\r\n";
        for (int k = 0; k < boats; ++k) {
            bytes += "Ann\r\n\r\n\r\nLASER\r\n 1100 \r\n" + std::string(finish) + "\r\n 0 \r\n 0 \r\n\r\n";
        }
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
        bool loads;
        const char* raceName;  // in memory, and in the race file saved next
        const char* box;       // a line of the box the load shows
    } cases[] = {
        {"no race name", raceOf("", " 36000 ", " 41000 "), true, "", ""},
        {"a race name", raceOf("Night Race", " 36000 ", " 41000 "), true, "Night Race", ""},
        {"more boats than a race has room for", raceOf("", " 36000 ", " 41000 ", 201), true, "",
         "The last one was left out."},
        {"a start after the day", raceOf("Night Race", " 90000 ", " 41000 "), false, "", "corrupt."},
        {"a finish before midnight", raceOf("Night Race", " 36000 ", " -5 "), false, "", "corrupt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(makeFolder(stateFiles()), 0);
        { std::ofstream(stateFile("rec-ab12.HVX"), std::ios::binary) << c.bytes; }
        { std::ofstream(stateFile("rec-ab12.name"), std::ios::binary) << "SAVED1\n"; }
        resetRaceData();
        keyboard.key("y");
        if (*c.box != '\0') keyboard.key("x");
        bool restarted = false;
        try {
            run(offerRecovery);
        } catch (const RestartAtMainLoop&) {
            restarted = true;
        }
        EXPECT_NE(screenDump().find(c.box), std::string::npos) << screenDump();
        EXPECT_EQ(restarted, !c.loads);
        reopenFileMenu = flagFalse;
        EXPECT_EQ(raceName, c.raceName);
        if (c.loads) {
            EXPECT_EQ(competitors[1].finishTime, 41000);
            EXPECT_EQ(raceFileName, "SAVED1");
            ASSERT_TRUE(saveRace(tempFolder() + "/SAVED1.HVX"));
            EXPECT_EQ(splitLines(bytesAt(tempFolder() + "/SAVED1.HVX"))[2], c.raceName);
        } else {
            EXPECT_TRUE(competitors[1].helm.blank());
            EXPECT_EQ(raceFileName, "");
        }
        removeRecoveryFile();
        std::filesystem::remove_all(stateFiles());
    }
}

// What a program leaves beside a race that has gone is cleared away at
// start-up, unless its program is still running.
TEST_F(Recovery, LocksAndNamesWithoutTheirRaceGoAtStartUp) {
    ASSERT_EQ(makeFolder(stateFiles()), 0);
    for (const char* name : {"rec-gone.lock", "rec-gone.name", "recovery.name", "rec-busy.name", "notes.txt"}) {
        std::ofstream(stateFile(name)) << "x";
    }
    holdAsRunning("rec-busy");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_EQ(keyboard.presents, 0);
    EXPECT_EQ(stateNames(), (std::vector<std::string>{"notes.txt", "rec-busy.lock", "rec-busy.name"}));
}

// A write cut short leaves its temporary file beside the race. Start-up
// removes it once its writer (the process named in it) has ended and no
// program holds the race's lock; a write still going on is left to finish.
TEST_F(Recovery, WhatAWriteCutShortLeftGoesAtStartUpUnlessItsWriterMayStillRun) {
    ASSERT_EQ(makeFolder(stateFiles()), 0);
    FileReplacement inProgress;  // this process's, so its writer runs
    ASSERT_EQ(startReplacement(inProgress, stateFile("rec-ab12.HVX")), 0);
    const std::string running = nameOf(inProgress.temporary);
    // The same name from a process that has ended: no system's process ids
    // reach 99999999.
    const std::string ended =
        std::regex_replace(running, std::regex("\\.[0-9]+(\\.[0-9]+\\.[0-9a-f]{8}\\.part)$"), ".99999999$1");
    ASSERT_NE(ended, running);
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {running, true},
        {ended, false},
        {".rec-ab12.name.99999999.1.0123abcd.part", false},
        {".rec-busy.HVX.99999999.1.0123abcd.part", true},  // its race's program holds the lock
        {".notes.txt.99999999.1.0123abcd.part", true},     // no file of a race
        {".rec-ab12.HVX.99999999.part", true},             // no name the writer gives
    };
    for (const auto& c : cases) {
        if (c.name != running) std::ofstream(stateFile(c.name)) << "cut short";
    }
    { std::ofstream(stateFile("rec-ab12.lock")); }  // as its program left it
    holdAsRunning("rec-busy");
    EXPECT_TRUE(run(offerRecovery));
    EXPECT_EQ(keyboard.presents, 0);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(stateFile(c.name)), c.kept) << c.name;
    ASSERT_EQ(writeReplacement(inProgress, "whole"), 0);
    EXPECT_EQ(finishReplacement(inProgress), 0);
    EXPECT_EQ(bytesAt(stateFile("rec-ab12.HVX")), "whole");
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
    // Quit Program, Confirm Quit, and Y to quit with the race unsaved.
    keyboard.keys({keyCodes.escape, keyCodes.enter, "Y"});
    EXPECT_TRUE(run([] { runProgram(""); }));
    EXPECT_FALSE(fileExists(recoveryFilePath()));
}

TEST_F(Recovery, ADamagedFileOfferedAtStartUpIsReportedAndTheFileMenuFollows) {
    ASSERT_EQ(makeFolder(stateFiles()), 0);
    { std::ofstream(stateFile("rec-0ld1.HVX"), std::ios::binary) << "HVX RESULTS FILE (v1.3)\r\n4 9\r\nCut short\r\n"; }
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
