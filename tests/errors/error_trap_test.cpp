// The error trap: what each kind of failure records, sounds, shows, and how
// the program goes on.
#include "errors/error_trap.h"

#include <cerrno>
#include <iterator>
#include <set>

#include "core/race_data.h"
#include "support/screen_test.h"
#include "ui/fields.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Raises error numbers against a scripted keyboard and a readable screen, then checks the recorded
// number and flag, the sounds, the text shown and the way the trap ends. The fixture's trap()
// turns a plain return, a RestartAtMainLoop exception and a missing key into three words, so every
// ending is compared the same way. Keys and calls have to be queued on the keyboard before trap()
// runs. The error number, the flags, the data path and the start time are globals that outlive a
// call, so the order of setting and checking them matters. The errorReport and errno tables are
// checked without a screen.
class ErrorTrap : public ScreenTest {
protected:
    // The override replaces the base version, so ScreenTest::SetUp() has to be called by hand.
    // Colours are chosen before clearing, and each test starts from that cleared screen.
    void SetUp() override {
        ScreenTest::SetUp();
        setColours(normalForeground, screenBackground);
        clearScreen();
    }
    // The trap's outcome: "continued", "restarted" or "waiting" (for a key
    // that the script did not give).
    std::string trap(int n) {
        try {
            // A false result from run() means the script ended while the trap still wanted a key.
            // The trap is called inside run() so that this ends the call instead of hanging the
            // test.
            if (!run([n] { errorTrap(n); })) return "waiting";
            return "continued";
        } catch (const RestartAtMainLoop&) {
            // Only the restart exception is turned into a word; another exception leaves trap()
            // and fails the test.
            return "restarted";
        }
    }
};

TEST_F(ErrorTrap, BoxesWaitForAKeyAndContinue) {
    // The recorded number can differ from the raised one, because several failures share a number:
    // errorOutOfPaper is recorded as errorDeviceTimeout, and errorDeviceIo as errorPathAccess.
    const struct {
        int n;
        int recorded;
        const char* title;
        const char* firstLine;
    } cases[] = {
        {errorDeviceTimeout, errorDeviceTimeout, "Printer", "Printer is not ready.   "},
        {errorOutOfPaper, errorDeviceTimeout, "Printer", "Printer is out of paper.   "},
        {errorBadFileNumber, errorPathAccess, "Disk Error", "Disk error    "},
        {errorDeviceIo, errorPathAccess, "Disk Error", "Disk error    "},
        {errorDeviceUnavailable, errorPathAccess, "Disk Error", "Disk error    "},
        {errorDiskMedia, errorPathAccess, "Disk Error", "Disk error    "},
        {errorPathAccess, errorPathAccess, "Disk Error", "Disk error    "},
        {errorBadFileName, errorBadFileName, "Disk Error", "Invalid file name"},
        {errorDiskNotReady, errorPathAccess, "Disk Error", "./ is not accessible   "},
        {errorPathNotFound, errorPathNotFound, "Invalid Path", "Invalid path     "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        clearScreen();
        // The sound list grows with every run. Each row runs the trap twice, so without this the
        // next row would find old tones ahead of its own.
        keyboard.sounds.clear();
        // No key is queued, so the trap stops inside its box and the screen and sounds can be
        // examined at that point.
        EXPECT_EQ(trap(c.n), "waiting");
        std::string first = c.firstLine;
        std::string title = c.title;
        EXPECT_NE(screenDump().find(" " + title + " "), std::string::npos) << screenDump();
        EXPECT_NE(screenDump().find(first), std::string::npos) << screenDump();
        EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{400, 2}}));

        // The second run gets a key and passes the wait. The flag and number are checked after it,
        // when the trap has returned to its caller.
        keyboard.key("x");
        EXPECT_EQ(trap(c.n), "continued");
        EXPECT_EQ(errorFlag, flagTrue);
        EXPECT_EQ(errorNumber, c.recorded);
    }
}

TEST_F(ErrorTrap, PrinterBoxHasItsThreeLines) {
    keyboard.key(" ");
    EXPECT_EQ(trap(errorDeviceTimeout), "continued");
    // Four lines, of which the last is empty: three lines from row 11, the
    // first of 24 characters from column 28.
    EXPECT_EQ(rowText(11, 28, 51), "Printer is not ready.   ");
    // Columns 28 to 50 are exactly the 23 characters of the text, so a shift of one column fails.
    EXPECT_EQ(rowText(12, 28, 50), "Check printer is online");
    EXPECT_EQ(rowText(13, 28, 52), "Press any key to continue");
    // The frame begins two rows above and two columns left of the text at row 11, column 28.
    // Columns count screen cells, so a line-drawing character is one column.
    EXPECT_EQ(rowText(9, 26, 36), "┌ Printer ─");
}

// Each box as the user sees it: its message with the key prompt in its
// place, alone on a line, after an empty line or behind the message's last
// words.
TEST_F(ErrorTrap, EveryBoxShowsItsMessageAndThenItsPrompt) {
    // clang-format off
    const struct {
        int n;
        const char* title;
        const char* lines[4];
    } cases[] = {
        {errorDeviceTimeout, "Printer",
         {"Printer is not ready.   ", "Check printer is online", "Press any key to continue", ""}},
        {errorOutOfPaper, "Printer",
         {"Printer is out of paper.   ", "Check paper & printer is online", "Press any key to continue", ""}},
        {errorBadFileNumber, "Disk Error", {"Disk error    ", "Press any key", "", ""}},
        {errorDeviceIo, "Disk Error", {"Disk error    ", "Press any key", "", ""}},
        {errorDeviceUnavailable, "Disk Error", {"Disk error    ", "Press any key", "", ""}},
        {errorDiskMedia, "Disk Error", {"Disk error    ", "Press any key", "", ""}},
        {errorPathAccess, "Disk Error", {"Disk error    ", "Press any key", "", ""}},
        {errorBadFileName, "Disk Error", {"Invalid file name", "Press any key", "", ""}},
        {errorDiskNotReady, "Disk Error",
         {"B:/RACES/ is not accessible   ", "The device is not ready", "Press any key", ""}},
        {errorPathNotFound, "Invalid Path", {"Invalid path     ", "Press any key", "", ""}},
        {errorDiskFull, "Disk Full", {"This disk is full.", "Error Saving", "Press any key", ""}},
        {errorInputPastEnd, "Load Race",
         {"The file you tried to load is not ", "a valid race results file or is", "corrupt. Press any key.", ""}},
        {errorFileAlreadyOpen, "Error", {"Error no:  55", "", "Press any key", ""}},
    };
    // clang-format on
    // Below the status line, where the clock goes on while the box waits.
    const auto boxRows = [] {
        // Rows 1 and 25 are left out. The bar at each row's end makes trailing blanks visible when
        // a comparison fails.
        std::string rows;
        for (int row = 2; row <= 24; ++row) rows += rowText(row) + "|\n";
        return rows;
    };
    dataPath = "B:/RACES/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        clearScreen();
        // The expected picture is drawn by showMessage itself and read before the screen is
        // cleared. The comparison therefore covers frame, position and text, but says nothing
        // about showMessage being right.
        showMessage(c.title, c.lines[0], c.lines[1], c.lines[2], c.lines[3]);
        const std::string expected = boxRows();
        clearScreen();
        keyboard.key("x");
        // The table mixes errors that continue with errors that restart, so only a missing key is
        // ruled out here. The box must still be on the screen after either ending.
        EXPECT_NE(trap(c.n), "waiting");
        EXPECT_EQ(boxRows(), expected);
    }
}

TEST_F(ErrorTrap, FileNotFoundIsSilent) {
    const std::string before = screenDump();
    EXPECT_EQ(trap(errorFileNotFound), "continued");
    EXPECT_EQ(errorNumber, errorFileNotFound);
    // Silence concerns the user only: the flag and number are set, so calling code can still tell
    // that the file was missing.
    EXPECT_EQ(errorFlag, flagTrue);
    EXPECT_TRUE(keyboard.sounds.empty());
    EXPECT_EQ(screenDump(), before);
}

TEST_F(ErrorTrap, OwnErrorsWriteRow25AndContinue) {
    // The time is in seconds after midnight: 39600 / 3600 = 11, which the last message shows as
    // 11:00:00.
    startTime = 39600;
    const struct {
        int n;
        const char* message;
    } cases[] = {
        {errorHandicapRange, "Error: Please enter a number between 600 and 1800"},
        {errorHoursRange, "Error: Please enter a number between 0 and 23"},
        {errorMinutesRange, "Error: Please enter a number between 0 and 59"},
        {errorFinishBeforeStart, "Error: Finishing time is before start time (11:00:00)!"},
    };
    for (const auto& c : cases) {
        keyboard.sounds.clear();
        // Called without run() or a queued key, since these errors neither wait nor restart.
        raiseError(c.n);
        EXPECT_EQ(trimBlanks(rowText(25)), c.message);
        // All 80 columns must carry the colours, including the blanks that trimBlanks removes from
        // the text comparison.
        EXPECT_TRUE(spanHasColours(25, 1, 80, "15/13"));
        EXPECT_EQ(errorNumber, c.n);
        EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{402, 2}, {400, 2}}));
    }
}

TEST_F(ErrorTrap, DiskFullAndShortFileRestartWithTheFileMenu) {
    const struct {
        int n;
        const char* title;
        const char* firstLine;
    } cases[] = {{errorDiskFull, "Disk Full", "This disk is full."},
                 {errorInputPastEnd, "Load Race", "The file you tried to load is not "}};
    for (const auto& c : cases) {
        // The first row leaves this flag true, so without the reset the second row could pass
        // without the trap setting it.
        reopenFileMenu = flagFalse;
        // The queued call runs before the key is read, while the box is waiting.
        keyboard.call([&] { EXPECT_NE(screenDump().find(c.firstLine), std::string::npos) << screenDump(); });
        keyboard.key("x");
        EXPECT_EQ(trap(c.n), "restarted");
        EXPECT_EQ(reopenFileMenu, flagTrue);
        // A restart clears both the flag and the number, unlike the errors that continue and leave
        // them for the caller.
        EXPECT_EQ(errorFlag, 0);
        EXPECT_EQ(errorNumber, 0);
    }
}

TEST_F(ErrorTrap, UnlistedNumbersToneTwiceShowTheNumberAndRestart) {
    keyboard.call([] { EXPECT_EQ(rowText(11, 34, 46), "Error no:  55"); });
    keyboard.key("x");
    EXPECT_EQ(trap(errorFileAlreadyOpen), "restarted");
    EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{400, 2}, {400, 2}}));
    // The general case restarts without asking for the File menu, which sets it apart from a full
    // disk or a short file.
    EXPECT_EQ(reopenFileMenu, 0);
    EXPECT_EQ(errorFlag, 0);
}

// Where there is no screen the trap's words are told without the key
// prompt, and with the data path and the start time its messages name.
TEST(ErrorReports, HoldTheMessageWithoutTheKeyPrompt) {
    // This test has no fixture to prepare the globals, so it resets them here and again at its end
    // for the tests that follow.
    resetRaceData();
    dataPath = "B:/";
    startTime = 39600;
    const struct {
        int n;
        // A box gives its title and then its lines; a row 25 message gives one string; a silent
        // error gives an empty list.
        std::vector<std::string> report;
    } cases[] = {
        {errorDeviceTimeout, {"Printer", "Printer is not ready.   ", "Check printer is online"}},
        {errorPathAccess, {"Disk Error", "Disk error    "}},
        {errorDiskNotReady, {"Disk Error", "B:/ is not accessible   ", "The device is not ready"}},
        {errorDiskFull, {"Disk Full", "This disk is full.", "Error Saving"}},
        {errorInputPastEnd,
         {"Load Race", "The file you tried to load is not ", "a valid race results file or is", "corrupt."}},
        {errorFileAlreadyOpen, {"Error", "Error no:  55"}},
        {errorHandicapRange, {"Error: Please enter a number between 600 and 1800"}},
        {errorFinishBeforeStart, {"Error: Finishing time is before start time (11:00:00)!"}},
        {errorFileNotFound, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(errorReport(c.n), c.report) << c.n;
    // The path as a listing shows a name, box or no box.
    dataPath = "B:/\x1b[2J/";
    // Index 1 is the first line after the title. Only the escape byte becomes a question mark; the
    // printable rest of the sequence stays.
    EXPECT_EQ(errorReport(errorDiskNotReady)[1], "B:/?[2J/ is not accessible   ");
    dataPath = "B:/";
    // The range takes in unlisted numbers too, so the general case's report is also held to this
    // rule.
    for (int n = 0; n < 200; ++n) {
        for (const std::string& line : errorReport(n)) EXPECT_EQ(line.find("Press any key"), std::string::npos) << n;
    }
    resetRaceData();
}

// A failure the platform reports must get a fitting report, never fall by
// accident into the general case's "Error no:" box and restart.
TEST(ErrorNumbers, EveryPlatformFailureHasAReportOrIsMeantForTheGeneralCase) {
    std::set<int> reported = {errorBadFileNumber, errorFileAlreadyOpen, errorInputPastEnd,  // the channel
                              errorDeviceTimeout, errorOutOfPaper};                         // the printer
    // Many errno values may map to one number; the set keeps each number once.
    for (int osError = 0; osError < 200; ++osError) reported.insert(errorNumberForErrno(osError));
    const std::set<int> general(std::begin(generalCaseErrors), std::end(generalCaseErrors));
    for (int n : reported) EXPECT_TRUE(trapHasRow(n) || general.count(n) == 1) << n;
    // The reverse check keeps the two lists apart: a number given its own row must also leave
    // generalCaseErrors.
    for (int n : general) EXPECT_FALSE(trapHasRow(n)) << n << " has a row of its own";
}

TEST_F(ErrorTrap, PlatformFailuresArriveWithTheirNumbers) {
    // A missing file is silent, so this needs no key. The failed open must also leave the channel
    // closed.
    openForReading("/race-of-halvex-that-is-not-there.HVX");
    EXPECT_EQ(errorNumber, errorFileNotFound);
    EXPECT_FALSE(channelOpen());
    EXPECT_EQ(errorNumberForErrno(ENOSPC), errorDiskFull);
    EXPECT_EQ(errorNumberForErrno(EACCES), errorPathAccess);
    EXPECT_EQ(errorNumberForErrno(ENOTDIR), errorPathNotFound);
}

}  // namespace
}  // namespace halvex
