// A failure at any one step of writing a file (a full disk, a failing disk,
// a refused file) loses nothing: the file on disk is the old one or the whole
// new one, nothing is left beside it, the race and the class table in memory
// are as they were, and the user is told as the error trap tells.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "entry/handicaps.h"
#include "files/files_test_support.h"
#include "files/race_file.h"
#include "files/recovery.h"
#include "results/csv_export.h"
#include "results/html_export.h"
#include "support/test_system.h"
#include "ui/screen.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

// Every name in a folder with the bytes of its files.
using FolderState = std::map<std::string, std::string>;

class FileStepFaults : public FilesTest {
protected:
    FolderState folderState(const std::string& path) {
        FolderState state;
        for (const auto& entry : fs::directory_iterator(path)) {
            state[entry.path().filename().string()] =
                entry.is_regular_file() ? bytesOf(entry.path().string()) : std::string("(folder)");
        }
        return state;
    }

    static std::string raceMemory() {
        std::string memory = raceName + "|" + raceDate + "|" + raceOfficer + "|" + std::to_string(startTime) + "|" +
                             std::to_string(starMode) + "|" + dataPath + "|" + raceFileName + "\n";
        for (int k = 1; k <= maxCompetitors; ++k) {
            const Competitor& c = competitors[k];
            memory += std::to_string(order[k]) + ":" + c.helm.str() + c.crew.str() + c.sailNo.str() +
                      c.boatClass.str() + c.resultCode.str() + " " + std::to_string(c.handicap) + " " +
                      std::to_string(c.finishTime) + " " + std::to_string(c.elapsedTime) + " " +
                      std::to_string(c.correctedTime) + " " + std::to_string(c.laps) + "\n";
        }
        return memory;
    }

    static std::string tableMemory() {
        std::string memory;
        for (int k = 1; k <= maxClasses; ++k) {
            memory += handicapTable[k].className.str() + std::to_string(handicapTable[k].handicapNumber) + "\n";
        }
        return memory;
    }

    // A race of three boats, two of them finished, with the recovery file
    // counting it as kept, so that the clock tick writes nothing meanwhile.
    void enterRace() {
        resetRaceData();
        dataPath = tempFolder() + "/";
        raceName = "Spring Series 2";
        raceDate = "14 Apr";
        raceOfficer = "J Bloggs";
        startTime = 39000;
        const char* helms[] = {"Ann", "Bob", "Cat"};
        for (int k = 1; k <= 3; ++k) {
            competitors[k].helm = helms[k - 1];
            competitors[k].sailNo = std::to_string(1000 + k);
            competitors[k].boatClass = "LASER";
            competitors[k].handicap = static_cast<std::int16_t>(1080 + k);
            competitors[k].finishTime = k < 3 ? 41000 + 60 * k : 0;
        }
        rememberRaceAsKept();
    }

    // The recovery file as it was kept for the race above under the race
    // file name SPRING2, and then a finish time recorded.
    void keepRaceThenChangeIt() {
        enterRace();
        raceFileName = "SPRING2";
        keepRecoveryFile();
        competitors[3].finishTime = 41500;
    }

    // Every kind of file the program writes, and how it tells of a failure.
    struct Operation {
        const char* what;
        std::string folder;
        std::vector<std::string> files;  // the names it writes in the folder
        std::function<void()> prepare;   // the old file on disk, the data in memory
        std::function<void()> run;
        std::function<std::string()> memory;
        bool toldOnRow25 = false;       // the recovery file's notice, not the trap
        std::string mayBeMissing = "";  // a file that costs nothing when missing
    };
    std::vector<Operation> operations() {
        const std::string dataFiles = tempFolder();
        const std::string stateFiles = fs::path(recoveryFilePath()).parent_path().string();
        const std::string recoveryFile = fs::path(recoveryFilePath()).filename().string();
        const std::string recoveryName = fs::path(recoveryFilePath()).replace_extension(".name").filename().string();
        const auto oldFile = [this](const char* name) {
            return [this, name] {
                enterRace();
                writeData(name, "old file\r\n");
            };
        };
        // clang-format off
        return {
            {"race file save", dataFiles, {"RACE.HVX"}, oldFile("RACE.HVX"),
             [] { saveRace(dataPath + "RACE.HVX"); }, raceMemory},
            {"CSV export", dataFiles, {"RACE.ASC"}, oldFile("RACE.ASC"),
             [] { exportCsv(dataPath + "RACE.ASC"); }, raceMemory},
            {"HTML export", dataFiles, {"RACE.htm"}, oldFile("RACE.htm"),
             [] { exportHtml(flagFalse, dataPath + "RACE.htm"); }, raceMemory},
            {"class table save", dataFiles, {"handicap.dat"},
             [this] {
                 enterRace();
                 handicapTable = {};
                 handicapTable[1] = {"ENTERPRISE", 1116};
                 handicapTable[2] = {"LASER", 1099};
                 writeData("handicap.dat", "OLD\r\n 1000 \r\n");
             },
             saveHandicaps, tableMemory},
            {"recovery write", stateFiles, {recoveryFile}, [this] { keepRaceThenChangeIt(); }, keepRecoveryFile,
             raceMemory, true},
            // A load gives the race another name: the name must never be kept
            // with the race it does not belong to, or a later save would write
            // one race over the other's file. Without it the race is offered
            // back untitled.
            {"recovery write after a load", stateFiles, {recoveryFile, recoveryName},
             [this] {
                 keepRaceThenChangeIt();
                 raceFileName = "AUTUMN1";
                 raceName = "Autumn Series 1";
             },
             keepRecoveryFile, raceMemory, true, recoveryName},
        };
        // clang-format on
    }
    // Runs an operation that fails, answering the trap's box; what the user
    // was shown.
    std::string toldOf(const Operation& op) {
        clearScreen();
        std::string seen;
        if (!op.toldOnRow25) {
            keyboard.call([&] { seen = screenDump(); });
            keyboard.key("x");
        }
        EXPECT_NE(outcome(op.run), "waiting");
        return op.toldOnRow25 ? rowText(25) : seen;
    }
};

TEST_F(FileStepFaults, NoStepLosesTheOldFileOrTheDataInMemory) {
    const struct {
        int osError;
        const char* title;
        const char* line;
        bool restarts;  // the trap abandons the screens and opens the File menu again
    } failures[] = {
        {ENOSPC, "Disk Full", "This disk is full.", true},
        {EIO, "Disk Error", "Disk error", false},
        {EACCES, "Disk Error", "Disk error", false},
    };

    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.what);
        // Once without a fault: the steps it takes and the files it leaves.
        op.prepare();
        const FolderState before = folderState(op.folder);
        const std::string memory = op.memory();
        failFileStep(0, 0);
        op.run();
        const long steps = fileStepsTaken();
        const FolderState after = folderState(op.folder);
        ASSERT_NE(after, before);
        ASSERT_GE(steps, 5);  // at least an open, an fsync, a close, a rename and a folder sync
        std::vector<FolderState> allowed = {before, after};
        if (!op.mayBeMissing.empty()) {
            for (FolderState state : {before, after}) {
                state.erase(op.mayBeMissing);
                allowed.push_back(state);
            }
        }

        for (long step = 1; step <= steps; ++step) {
            for (const auto& failure : failures) {
                SCOPED_TRACE("step " + std::to_string(step) + " of " + std::to_string(steps) + " fails with " +
                             std::strerror(failure.osError));
                op.prepare();
                ASSERT_EQ(folderState(op.folder), before);
                clearScreen();
                std::string seen;
                if (!op.toldOnRow25) {
                    keyboard.call([&] { seen = screenDump(); });
                    keyboard.key("x");  // the trap's box waits for it
                }
                keyboard.sounds.clear();
                failFileStep(step, failure.osError);
                const std::string how = outcome(op.run);
                clearChannelFaults();

                EXPECT_EQ(keyboard.readKey(), "") << "no box took the key";
                if (op.toldOnRow25) {
                    EXPECT_EQ(how, "returned");
                    EXPECT_EQ(trimBlanks(rowText(25)), "Recovery file cannot be written") << screenDump();
                    EXPECT_EQ(reopenFileMenu, flagFalse);
                    EXPECT_TRUE(keyboard.sounds.empty());
                } else {
                    EXPECT_EQ(how, failure.restarts ? "restarted" : "returned");
                    EXPECT_NE(seen.find(failure.title), std::string::npos) << seen;
                    EXPECT_NE(seen.find(failure.line), std::string::npos) << seen;
                    EXPECT_EQ(reopenFileMenu, failure.restarts ? flagTrue : flagFalse);
                    EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{400, 2}}));
                }
                reopenFileMenu = flagFalse;
                const FolderState left = folderState(op.folder);
                EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), left) != allowed.end())
                    << "left behind: " << ::testing::PrintToString(left);
                EXPECT_EQ(op.memory(), memory);
                EXPECT_FALSE(channelOpen());
                EXPECT_EQ(errorFlag, 0);

                if (op.toldOnRow25) {
                    // Told once: the same failure again shows nothing more.
                    clearScreen();
                    failFileStep(step, failure.osError);
                    op.run();
                    clearChannelFaults();
                    EXPECT_EQ(trimBlanks(rowText(25)), "");
                }
                // Nothing is lost by trying again.
                EXPECT_EQ(outcome(op.run), "returned");
                EXPECT_EQ(folderState(op.folder), after);
                EXPECT_EQ(op.memory(), memory);
            }
        }
    }
}

// A link planted where a file is written, at the file's own name or at the
// name beside it that a writer once used, never makes the program write into
// the file the link points at: the link itself is replaced.
TEST_F(FileStepFaults, APlantedLinkIsReplacedNeverWrittenThrough) {
    const std::string elsewhere = tempFolder() + "/elsewhere";
    fs::create_directory(elsewhere);
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.what);
        op.prepare();
        std::vector<std::string> planted;
        for (const std::string& name : op.files) {
            for (const std::string& link : {name, name + ".new"}) {
                const std::string kept = elsewhere + "/" + link;
                { std::ofstream(kept, std::ios::binary) << "kept"; }
                fs::remove(op.folder + "/" + link);
                if (!makeLink(kept, op.folder + "/" + link)) return;
                planted.push_back(kept);
            }
        }
        clearScreen();
        keyboard.sounds.clear();
        EXPECT_EQ(outcome(op.run), "returned");  // no box waits for a key
        EXPECT_TRUE(keyboard.sounds.empty());
        EXPECT_EQ(trimBlanks(rowText(25)), "");
        for (const std::string& kept : planted) EXPECT_EQ(bytesOf(kept), "kept") << kept;
        for (const std::string& name : op.files) {
            const fs::path written = op.folder + "/" + name;
            EXPECT_FALSE(fs::is_symlink(written)) << name;
            EXPECT_TRUE(fs::is_regular_file(written)) << name;
            EXPECT_NE(bytesOf(written.string()), "kept") << name;
        }
        for (const auto& entry : fs::directory_iterator(op.folder)) {
            if (fs::is_symlink(entry.path())) fs::remove(entry.path());
        }
    }
}

// Once the new file has its name, the folder is synced, so that the name
// survives a power cut as the bytes do. A failure there is told, and the
// new file stands.
TEST_F(FileStepFaults, TheFolderIsSyncedAfterTheRename) {
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.what);
        op.prepare();
        failFileStep(0, 0);
        op.run();
        const long steps = fileStepsTaken();
        const FolderState after = folderState(op.folder);
        op.prepare();
        failFileStep(steps, EIO);
        const std::string told = toldOf(op);
        clearChannelFaults();
        reopenFileMenu = flagFalse;
        EXPECT_NE(told.find(op.toldOnRow25 ? "Recovery file cannot be written" : "Disk error"), std::string::npos)
            << told;
        EXPECT_EQ(folderState(op.folder), after);
    }
}

}  // namespace
}  // namespace halvex
