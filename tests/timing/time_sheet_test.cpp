// The time sheet: times noted with Space, eight to the page, then scrolling.
#include "timing/time_sheet.h"

#include "core/race_data.h"
#include "support/screen_test.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Plays scripted keys and waits against timeSheet on a clock the tests control, then checks what
// stands on the screen. The fixture starts that clock at 14:00:00, and a test queues its whole
// input before run starts the screen, so an expected time is the start plus the waits queued
// before its press. With a closing Escape run returns true; without one it returns false and the
// sheet is checked as it stood when the input ran out.
class TimeSheet : public ScreenTest {
protected:
    // Space presses three seconds apart from 14:00:00, the first at once.
    void pressSpace(int count) {
        // The wait comes before a press, not after it, so count presses span (count - 1) * 3
        // seconds: eight end at 14:00:21.
        for (int i = 0; i < count; ++i) {
            if (i > 0) keyboard.wait(3.0);
            keyboard.key(" ");
        }
    }
    void SetUp() override {
        ScreenTest::SetUp();
        // Seconds since midnight, 50400 here. Set after the base set-up so that nothing done there
        // can replace it.
        keyboard.setClock(14 * 3600.0);
    }
};

TEST_F(TimeSheet, EightPressesFillThePage) {
    pressSpace(8);
    EXPECT_FALSE(run(timeSheet));
    EXPECT_EQ(screenDump(), R"(
Untitled                                                                14:00:21|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                           ┌ TimeSheet ──────────┐                              |
                           │                     │                              |
                           │ 14:00:00            │░░                            |
                           │ 14:00:03            │░░                            |
                           │ 14:00:06            │░░                            |
                           │ 14:00:09            │░░                            |
                           │ 14:00:12            │░░                            |
                           │ 14:00:15            │░░                            |
                           │ 14:00:18            │░░                            |
                           │ 14:00:21            │░░                            |
                           │                     │░░                            |
                           └─────────────────────┘░░                            |
                             ░░░░░░░░░░░░░░░░░░░░░░░                            |
                                                                                |
                                                                                |
                                                                                |
              Space = Record race timer on screen ▌ Esc = exit                  |
                                                                                |
                                                                                |
cursor at row 16, column 38, hidden
)");
    // The dump holds characters and the cursor but no colours, so the first time and the key help
    // line are checked separately.
    EXPECT_TRUE(spanHasColours(9, 30, 37, "15/3"));
    EXPECT_TRUE(spanHasColours(23, 15, 62, "15/1"));
}

TEST_F(TimeSheet, TheNinthPressDropsTheOldest) {
    pressSpace(10);
    EXPECT_FALSE(run(timeSheet));
    // Ten presses run from 14:00:00 to 14:00:27. The two oldest are gone, so the third stands on
    // top.
    const char* shown[] = {"14:00:06", "14:00:09", "14:00:12", "14:00:15",
                           "14:00:18", "14:00:21", "14:00:24", "14:00:27"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rowText(9 + i, 29, 42), std::string(" ") + shown[i] + "     ");
    // The blank line between the last time and the frame must stay empty when the list scrolls.
    EXPECT_EQ(rowText(17, 29, 49), std::string(21, ' '));
}

TEST_F(TimeSheet, PressesInOneSecondShowTheSameTimeAndOtherKeysNothing) {
    keyboard.keys({" ", keyCodes.enter, "x", keyCodes.f1, keyCodes.up});
    keyboard.wait(0.5);
    // Pressed at 14:00:00.5, this shows the same second as the first but still gets a row of its
    // own.
    keyboard.key(" ");
    keyboard.key(keyCodes.escape);
    EXPECT_TRUE(run(timeSheet));
    EXPECT_EQ(rowText(9, 30, 37), "14:00:00");
    EXPECT_EQ(rowText(10, 30, 37), "14:00:00");
    EXPECT_EQ(rowText(11, 30, 37), "        ");
}

TEST_F(TimeSheet, SpaceIsNotedWhileTheWindowIsTooSmallAndOtherKeysAreDropped) {
    keyboard.windowTooSmall();
    keyboard.wait(2.0);
    keyboard.key(" ");
    keyboard.key(keyCodes.escape);  // dropped: the officer cannot see the screen
    keyboard.wait(5.0);
    keyboard.windowLargeEnough();
    keyboard.key(" ");
    // Had the first Escape counted, the sheet would have closed before the second Space and row 10
    // would be blank.
    keyboard.key(keyCodes.escape);
    EXPECT_TRUE(run(timeSheet));
    EXPECT_EQ(rowText(9, 30, 37), "14:00:02");
    EXPECT_EQ(rowText(10, 30, 37), "14:00:07");
}

TEST_F(TimeSheet, EscapeFirstLeavesAtOnceRecordingNothing) {
    keyboard.key(keyCodes.escape);
    EXPECT_TRUE(run(timeSheet));
    for (int row = 9; row <= 16; ++row) EXPECT_EQ(rowText(row, 30, 37), "        ");
    // 39600 is 11 * 3600 while the clock reads 50400, so a clock reading stored in startTime would
    // show up here.
    EXPECT_EQ(startTime, 39600.0f);
}

}  // namespace
}  // namespace halvex
