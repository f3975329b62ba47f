// The console's cell buffer and the race-file channel.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

#include "core/race_data.h"
#include "errors/error_trap.h"
#include "platform/program_files.h"
#include "support/screen_test.h"
#include "support/test_system.h"

namespace halvex {
namespace {

class Console : public ScreenTest {};

TEST_F(Console, WritingColumn80NeverScrolls) {
    setTextColours(7, 0);
    clearScreen();
    moveCursor(1, 79);
    putText("ab");
    EXPECT_EQ(cursorRow(), 2);
    EXPECT_EQ(cursorColumn(), 1);
    moveCursor(25, 79);
    putText("xyz");
    EXPECT_EQ(rowText(25, 79, 80), "xy");
    EXPECT_EQ(cursorRow(), 25);
    EXPECT_EQ(rowText(1, 79, 80), "ab");  // nothing moved up
}

TEST_F(Console, ClearScreenUsesTheBackgroundAndHomesTheCursor) {
    setTextColours(15, 1);
    moveCursor(9, 9);
    clearScreen();
    EXPECT_TRUE(spanHasColours(25, 1, 80, "15/1"));
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cursorColumn(), 1);
}

class FileChannel : public ScreenTest {};

TEST_F(FileChannel, WritesAndReadsLinesEndedWithCrLf) {
    std::string path = tempFolder() + "/RACE.HVX";
    openForWriting(path);
    writeText("first\r\n");
    writeText("second\r\n");
    closeChannel();
    EXPECT_EQ(errorFlag, 0);

    openForReading(path);
    EXPECT_EQ(readLine(), "first");
    EXPECT_FALSE(endOfFile());
    EXPECT_EQ(readLine(), "second");
    EXPECT_TRUE(endOfFile());
    keyboard.key("x");  // the trap's box waits for a key, then abandons the load
    EXPECT_THROW(readLine(), RestartAtMainLoop);
    EXPECT_EQ(reopenFileMenu, flagTrue);
    EXPECT_FALSE(channelOpen());  // the trap closed it
}

// A race file is handed over whole, its lines views into its text, cut as
// readLine cuts them and refused where readLine refuses them.
TEST_F(FileChannel, ReadsAllLinesInPlaceWithReadLinesLimits) {
    const std::string longest(longestLineRead, 'x');
    // clang-format off
    const struct {
        const char* what;
        std::string bytes;
        std::size_t most;
        std::vector<std::string> lines;  // none with refused
        bool refused;
        std::string nextLine;  // what readLine reads after, when not at the end
    } cases[] = {
        {"CR LF and LF ends, a last line without one", "a\r\nb\n\r\nc\r", 10, {"a", "b", "", "c"}, false, ""},
        {"a CR inside a line stays", "a\rb\n", 10, {"a\rb"}, false, ""},
        {"nothing after Ctrl+Z", "a\nb\x1a" "c\n", 10, {"a", "b"}, false, ""},
        {"an empty file", "", 10, {}, false, ""},
        {"the longest line read", longest + "\r\nz", 10, {longest, "z"}, false, ""},
        {"one character longer", "a\n" + longest + "y\n", 10, {}, true, ""},
        {"no more lines than asked", "a\nb\nc\n", 2, {"a", "b"}, false, "c"},
        {"a long line past them is not looked at", "a\n" + longest + "yy\n", 1, {"a"}, false, ""},
    };
    // clang-format on
    const std::string path = tempFolder() + "/RACE.HVX";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary) << c.bytes;
        clearErrorState();
        openForReading(path);
        std::string whole = "left";
        std::vector<std::string_view> lines{"left"};
        if (c.refused) {
            keyboard.key("x");  // the trap's box waits for a key, then abandons the load
            EXPECT_THROW(readLines(whole, lines, c.most), RestartAtMainLoop);
            EXPECT_TRUE(lines.empty());
            EXPECT_FALSE(channelOpen());
            continue;
        }
        readLines(whole, lines, c.most);
        EXPECT_EQ(errorFlag, 0);
        if (!c.nextLine.empty()) {
            EXPECT_EQ(readLine(), c.nextLine);
        }
        closeChannel();
        // The views are into the text handed over, not the channel's.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines);
        for (std::string_view line : lines) {
            EXPECT_TRUE(line.data() >= whole.data() && line.data() + line.size() <= whole.data() + whole.size());
        }
    }
}

TEST_F(FileChannel, FailuresReachTheTrapAndLeaveNothingOpen) {
    const struct {
        std::string path;
        int recorded;
    } cases[] = {
        {tempFolder() + "/missing.HVX", errorFileNotFound},
        {tempFolder() + "/no-such-folder/x.HVX", errorPathNotFound},
        {tempFolder() + "/RACE.HVX/x.HVX", errorPathNotFound},  // a file used as a folder
    };
    openForWriting(tempFolder() + "/RACE.HVX");
    closeChannel();
    for (const auto& c : cases) {
        clearErrorState();
        keyboard.key("x");
        EXPECT_TRUE(run([&] { openForReading(c.path); })) << c.path;
        EXPECT_EQ(errorNumber, c.recorded) << c.path;
        EXPECT_FALSE(channelOpen());
    }
}

// The small files read whole (the recovered race's name) are taken with
// the same care as the race file: only from a regular file no larger than
// any the program reads, and never waiting on a pipe or a device.
TEST_F(FileChannel, AWholeFileIsReadOnlyFromARegularFileOfBoundedSize) {
    const std::string path = tempFolder() + "/recovery.name";
    const auto write = [&](std::size_t size) { std::ofstream(path, std::ios::binary) << std::string(size, 'n'); };
    struct Case {
        const char* what;
        std::function<void()> make;
        std::size_t size;  // of what is read; 0: nothing is
    };
    std::vector<Case> cases = {
        {"a short file", [&] { write(9); }, 9},
        {"as large as a file may be", [&] { write(largestFileRead); }, largestFileRead},
        {"larger", [&] { write(largestFileRead + 1); }, 0},
        {"a folder", [&] { std::filesystem::create_directory(path); }, 0},
    };
    for (const SpecialFile& special : specialFiles()) {
        cases.push_back({special.what, [&path, make = special.make] { make(path); }, 0});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        c.make();
        std::string bytes = "left";
        EXPECT_EQ(readWholeFile(path, bytes), c.size != 0);
        if (c.size != 0) {
            EXPECT_EQ(bytes, std::string(c.size, 'n'));
        }
    }
}

}  // namespace
}  // namespace halvex
