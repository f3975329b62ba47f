// The recovery tests' fixture: the program's state folder in the test's
// own folder, races left there by other programs, and locks held as a
// running program holds them.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "files/race_file.h"
#include "files/recovery.h"
#include "platform/program_files.h"
#include "platform/state_lock.h"
#include "support/screen_test.h"

namespace halvex {

class Recovery : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        rememberRaceAsKept();
    }
    void TearDown() override {
        for (FileLock lock : runningLocks) releaseLock(lock);
        ScreenTest::TearDown();
    }

    static void enterBoat(int k, const char* helm, std::int16_t handicap, std::int32_t finish) {
        competitors[k].helm = helm;
        competitors[k].boatClass = "LASER";
        competitors[k].handicap = handicap;
        competitors[k].finishTime = finish;
    }

    static std::string bytesAt(const std::string& path) {
        std::string bytes;
        return readWholeFile(path, bytes) ? bytes : "(none)";
    }
    // This program's own recovery file.
    static std::string kept() { return bytesAt(recoveryFilePath()); }

    std::string stateFiles() { return tempFolder() + "/state/halvex"; }
    std::string stateFile(const std::string& name) { return stateFiles() + "/" + name; }
    // The names in the state folder, in order.
    std::vector<std::string> stateNames() {
        std::vector<std::string> names = namesInFolder(stateFiles());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A recovery file another program left, last written secondsAgo, with
    // the race file name it had (SAVED1) beside it.
    void leaveRace(const std::string& stem, const char* name, int secondsAgo) {
        ASSERT_EQ(makeFolder(stateFiles()), 0);
        resetRaceData();
        raceName = name;
        enterBoat(1, "Ann", 1100, 41000);
        { std::ofstream(stateFile(stem + ".HVX"), std::ios::binary) << raceFileText(); }
        { std::ofstream(stateFile(stem + ".name"), std::ios::binary) << "SAVED1\n"; }
        resetRaceData();
        std::filesystem::last_write_time(
            stateFile(stem + ".HVX"), std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }
    // The lock of a program that is still running.
    void holdAsRunning(const std::string& stem) {
        FileLock lock = noLock;
        ASSERT_EQ(takeLock(stateFile(stem + ".lock"), false, lock), 0);
        runningLocks.push_back(lock);
    }
    // Another start-up would find the lock free, and so offer the race.
    bool lockFree(const std::string& stem) {
        FileLock lock = noLock;
        if (takeLock(stateFile(stem + ".lock"), false, lock) != 0) return false;
        releaseLock(lock);
        return true;
    }

    std::vector<FileLock> runningLocks;
};

}  // namespace halvex
