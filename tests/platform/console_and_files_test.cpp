// The console's cell buffer and the race-file channel.
#include "core/race_data.h"
#include "errors/error_trap.h"
#include "support/screen_test.h"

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

}  // namespace
}  // namespace halvex
