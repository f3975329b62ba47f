// The recovery file where Linux differs: the state folder's place from
// XDG_STATE_HOME or HOME, a folder others may write to, links and pipes
// planted at a lock, and the folder taken away while the program runs.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "files/recovery_test_support.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// A name of its own, short enough for the File menu's name field.
TEST_F(Recovery, LivesInTheStateFolderTheEnvironmentNames) {
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const std::regex ownName("/rec-[0-9a-z]{4}\\.HVX");
    std::smatch found;
    std::string path = recoveryFilePath();
    ASSERT_TRUE(std::regex_search(path, found, ownName)) << path;
    EXPECT_EQ(found.prefix().str(), stateFiles());
    setenv("XDG_STATE_HOME", "relative/not/allowed", 1);
    setenv("HOME", "/home/officer", 1);
    path = recoveryFilePath();
    ASSERT_TRUE(std::regex_search(path, found, ownName)) << path;
    EXPECT_EQ(found.prefix().str(), "/home/officer/.local/state/halvex");
    setenv("HOME", home.c_str(), 1);
}

// Something planted at a left race's lock name is refused as its lock:
// a link is never followed, so start-up creates and locks nothing outside
// the folder, and a pipe does not hold it up. The race beside it is passed
// over as one whose program still runs, and this program keeps its own.
TEST_F(Recovery, ALinkOrAPipeAtALockIsNeverFollowedNorTheRaceOffered) {
    const std::string elsewhere = tempFolder() + "/elsewhere";
    const struct {
        const char* what;
        bool withRace;
        std::function<void(const std::string&)> plant;
    } cases[] = {
        {"a dangling link", false, [&](const std::string& lock) { std::filesystem::create_symlink(elsewhere, lock); }},
        {"a dangling link beside a race", true,
         [&](const std::string& lock) { std::filesystem::create_symlink(elsewhere, lock); }},
        {"a link to a file elsewhere", true,
         [&](const std::string& lock) {
             { std::ofstream(elsewhere) << "kept"; }
             std::filesystem::create_symlink(elsewhere, lock);
         }},
        {"a pipe", true, [](const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(makeFolder(stateFiles()), 0);
        if (c.withRace) leaveRace("rec-ab12", "Planted", 5);
        c.plant(stateFile("rec-ab12.lock"));
        const std::vector<std::string> before = stateNames();
        const bool elsewhereBefore = std::filesystem::exists(elsewhere);
        clearScreen();
        EXPECT_TRUE(run(offerRecovery));
        EXPECT_EQ(keyboard.presents, 0) << "the race beside it was offered";
        EXPECT_EQ(std::filesystem::exists(elsewhere), elsewhereBefore) << "made outside the state folder";
        if (elsewhereBefore) {
            EXPECT_EQ(bytesAt(elsewhere), "kept");
        }
        EXPECT_EQ(stateNames(), before);
        raceName = "Mine";
        keepRecoveryFile();
        EXPECT_EQ(kept(), raceFileText());
        EXPECT_EQ(trimBlanks(rowText(25)), "");
        removeRecoveryFile();
        std::filesystem::remove_all(stateFiles());
        std::filesystem::remove(elsewhere);
        keyboard.presents = 0;
    }
}

// The state folder is used only when it belongs to the user and no one else
// may write to it; without one at all, or with one that is not safe, row 25
// says once that the recovery file cannot be written, and no race found
// there is offered.
TEST_F(Recovery, AnUnsafeOrUnknownStateFolderIsNeverUsedAndSaysSo) {
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const std::string state = tempFolder() + "/state";
    const auto leftIn = [this](mode_t mode) {
        return [this, mode] {
            leaveRace("rec-ab12", "Planted", 5);
            ASSERT_EQ(chmod(stateFiles().c_str(), mode), 0);
        };
    };
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"the group may write to it", leftIn(0770)},
        {"anyone may write to it", leftIn(01777)},
        {"another user's folder",
         [&] {
             leftIn(0700)();
             ASSERT_EQ(chown(stateFiles().c_str(), 65534, 65534), 0);
         }},
        {"no HOME, no XDG_STATE_HOME",
         [] {
             unsetenv("XDG_STATE_HOME");
             unsetenv("HOME");
         }},
        {"no HOME, a relative XDG_STATE_HOME",
         [] {
             setenv("XDG_STATE_HOME", "state", 1);
             unsetenv("HOME");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "another user's folder" && geteuid() != 0) continue;  // only root can make one
        c.arrange();
        const std::vector<std::string> before = stateNames();
        clearScreen();
        EXPECT_TRUE(run(offerRecovery));
        EXPECT_EQ(keyboard.presents, 0) << "a race from that folder was offered";
        raceName = c.what;
        keepRecoveryFile();
        EXPECT_EQ(trimBlanks(rowText(25)), "Recovery file cannot be written");
        EXPECT_EQ(stateNames(), before);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        std::filesystem::remove_all(state);
        keyboard.presents = 0;
    }
}

// The state folder taken away while the program runs (Windows keeps a
// folder whose files are open) is made again at the next write, with the race's name beside it and this program's lock,
// so that no other start-up offers the race of a program still running.
TEST_F(Recovery, AStateFolderTakenAwayIsMadeAgainWithTheNameAndTheLock) {
    raceName = "Night Race";
    raceFileName = "NIGHT1";
    keepRecoveryFile();
    ASSERT_EQ(kept(), raceFileText());
    const std::string stem = std::filesystem::path(recoveryFilePath()).stem().string();
    std::filesystem::remove_all(stateFiles());

    competitors[1].finishTime = 41000;
    keepRecoveryFile();
    EXPECT_EQ(kept(), raceFileText());
    EXPECT_EQ(bytesAt(stateFile(stem + ".name")), "NIGHT1\n");
    EXPECT_EQ(stateNames(), (std::vector<std::string>{stem + ".HVX", stem + ".lock", stem + ".name"}));
    EXPECT_FALSE(lockFree(stem)) << "another start-up would offer this running program's race";
    EXPECT_EQ(trimBlanks(rowText(25)), "");
}

}  // namespace
}  // namespace halvex
