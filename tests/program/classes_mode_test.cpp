// halvex --classes without the terminal: what it tells on standard error
// and its exit status for a list it refuses, one it cannot read and a table
// it cannot write, each leaving the old handicap.dat as it was; and what it
// tells of a list it takes otherwise than given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "entry/handicaps.h"
#include "errors/error_trap.h"
#include "platform/channel_faults.h"
#include "platform/program_files.h"
#include "program/classes_mode.h"
#include "support/screen_test.h"
#include "support/test_system.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

class ClassesMode : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start = startDirectory();
        std::ofstream(start / handicapFileName, std::ios::binary) << old;
    }
    void TearDown() override {
        clearChannelFaults();
        ScreenTest::TearDown();
    }
    std::string table() const {
        std::ifstream in(start / handicapFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path list(const std::string& name, const std::string& text) const {
        std::ofstream(start / name, std::ios::binary) << text;
        return start / name;
    }
    // The exit status, and standard error in err.
    int classes(const std::string& path) {
        ::testing::internal::CaptureStderr();
        const int status = runClassList(path);
        err = ::testing::internal::GetCapturedStderr();
        installErrorTrap();  // the mode leaves no handler behind
        return status;
    }
    fs::path start;
    std::string err;
    const std::string old = "OLD                 \r\n 1000 \r\n";
};

TEST_F(ClassesMode, ARefusedListIsToldLineByLineAndNothingIsWritten) {
    const fs::path path = list("pn.csv", "Class,PN\nLaser,1103\nFinn,abc\nSolo,2000\n");
    EXPECT_EQ(classes(path.string()), 1);
    const std::string p = path.string();
    EXPECT_EQ(err, "halvex: " + p + ": line 3: \"abc\" is not a number\n" + "halvex: " + p +
                       ": line 4: 2000 is outside 600 to 1800\n" + "halvex: " + p + ": handicap.dat is not written\n");
    EXPECT_EQ(table(), old);
}

// A file that is no list at all is told in a few lines, not one a line.
TEST_F(ClassesMode, AtMostThirtyRefusalsAreTold) {
    std::string text;
    for (int k = 0; k < 100; ++k) text += "x,y\n";
    EXPECT_EQ(classes(list("pn.csv", text).string()), 1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 32) << err;
    EXPECT_NE(err.find(": 70 more lines refused\n"), std::string::npos) << err;
    EXPECT_EQ(table(), old);
}

TEST_F(ClassesMode, AListThatCannotBeReadIsToldWithStatusOne) {
    fs::create_directory(start / "folder.tsv");
    list("PN.tsv", "Laser\t1103\n");  // a name is taken as it is spelt
    // clang-format off
    const struct {
        std::string path;
        std::string told;
    } cases[] = {
        {"", "halvex: --classes needs the class list to read, for example: halvex --classes LIST.tsv\n"},
        {(start / "none.tsv").string(), "halvex: " + (start / "none.tsv").string() + ": File not found This file does not exist.\n"},
        {(start / "no" / "pn.tsv").string(), "halvex: " + (start / "no" / "pn.tsv").string() + ": Invalid Path Invalid path\n"},
        {(start / "pn.tsv").string(), "halvex: " + (start / "pn.tsv").string() + ": File not found This file does not exist.\n"},
        {"/dev/zero", "halvex: /dev/zero: cannot be read as a class list, which is a regular file of at most 512 KB\n"},
        {(start / "folder.tsv").string(),
         "halvex: " + (start / "folder.tsv").string() + ": cannot be read as a class list, which is a regular file of at most 512 KB\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (namesMatchInAnyCase && c.path == (start / "pn.tsv").string()) continue;
        EXPECT_EQ(classes(c.path), 1);
        EXPECT_EQ(err, c.told);
        EXPECT_EQ(table(), old);
    }
}

TEST_F(ClassesMode, ATableThatCannotBeWrittenIsToldAndTheOldOneStays) {
    const fs::path path = list("pn.tsv", "Laser\t1103\n");
    failFileStep(2, ENOSPC);  // the first write of the new file
    EXPECT_EQ(classes(path.string()), 1);
    EXPECT_EQ(err, "halvex: " + (start / handicapFileName).string() + ": Disk Full This disk is full. Error Saving\n");
    EXPECT_EQ(table(), old);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(start)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"handicap.dat", "pn.tsv"}));  // no temporary file left
}

TEST_F(ClassesMode, WhatTheTableHoldsOtherwiseIsToldAndTheTableWritten) {
    const fs::path path = list("pn.tsv", "Flying Fifteen Silver (2701-3400)\t1051\nLaser\t1103\nlaser\t1103\n");
    EXPECT_EQ(classes(path.string()), 0);
    const std::string p = path.string();
    EXPECT_EQ(err, "halvex: " + p +
                       ": line 1: \"Flying Fifteen Silver (2701-3400)\" is cut to \"FLYING FIFTEEN SILVE\"\n" +
                       "halvex: " + p + ": line 3: \"laser\" is the class of line 2 again, kept once\n");
    EXPECT_EQ(table().substr(0, 60), "FLYING FIFTEEN SILVE\r\n 1051 \r\nLASER               \r\n 1103 \r\n");
}

}  // namespace
}  // namespace halvex
