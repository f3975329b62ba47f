// The countdown menu and the start sequence on the virtual clock: every
// step's time left, reminder and signal, the start time at zero, Escape,
// late ticks and midnight.
#include "timing/countdown.h"

#include <cmath>

#include "core/race_data.h"
#include "core/time_values.h"
#include "files/recovery.h"
#include "platform/program_files.h"
#include "program/program.h"
#include "support/screen_test.h"
#include "timing/clock_tick.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// The start sequence as the race officer hears and reads it.
struct Signal {
    int secondsLeft;
    // A frequency and a length in ticks. The pair {0, 0} still counts as a sound: the backend's
    // record holds an entry for it, so expected lists must hold one too.
    Sound sound;
    const char* message;  // "" when the reminder on row 25 stays
};
// Ordered from the longest time left to the shortest. A short countdown simply never meets the
// early rows: the one-minute length begins at the 60 row. Zero has no row, because its signal is
// startSignal and its message belongs to the menu that comes back.
const Signal startSequence[] = {
    {300, {1000, 5}, "5 MINUTES: Class flag(s) should be flying"},
    {240, {1000, 5}, "4 MINUTES: P, I, Z, Black Flag or I and Z should be displayed"},
    {60, {1000, 5}, "ONE MINUTE: Preparatory signal flag(s) should be down"},
    {30, {0, 0}, "Get ready to take down class flag(s)"},
    {5, {500, 2}, ""},
    {4, {500, 2}, ""},
    {3, {500, 2}, ""},
    {2, {500, 2}, ""},
    {1, {500, 2}, ""},
};
const Sound startSignal = {500, 10};

// Gives the 15 characters that fill columns 30 to 44 of row 12, the seconds padded to two digits:
// 65 gives "Countdown  1:05" and 310 gives "Countdown  5:10".
std::string countdownLine(int secondsLeft) {
    std::string seconds = std::to_string(secondsLeft % 60);
    return "Countdown  " + std::to_string(secondsLeft / 60) + ":" + (seconds.size() == 1 ? "0" : "") + seconds;
}

// What the countdown showed and sounded in one of its seconds.
struct Step {
    std::string line;     // row 12, columns 30 to 44
    std::string message;  // row 25 without its blanks
    std::vector<Sound> sounds;
    bool operator==(const Step&) const = default;
};

// Lets a failed comparison of steps print readable text, each sound as frequency/ticks, for
// example 1000/5.
std::ostream& operator<<(std::ostream& out, const Step& s) {
    out << "'" << s.line << "' '" << s.message << "'";
    for (const Sound& sound : s.sounds) out << " " << sound.frequency << "/" << sound.ticks;
    return out;
}

// The tests first queue keys, waits and callbacks on the virtual keyboard, and runMenu then plays
// them through the real menu. A check written inside keyboard.call sees the screen at its place in
// the script; a check after runMenu sees how things stood at the end.
class Countdown : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        loadMenu(countdownMenuTable);
        // 39300 seconds after midnight is 10:55:00, a whole second, so the first step comes at
        // once and the later ones fall on round times. Tests that need a part-way start set the
        // clock again before choosing.
        keyboard.setClock(39300.0);
    }

    // A fresh start for the next case of a table.
    void restart() {
        // The new backend starts with no sounds recorded, so soundsSeen has to return to 0 with
        // it; an old count would point past the end of the new list. A case that needs its own
        // clock or startTime sets it after this call, since SetUp sets the clock again.
        keyboard = VirtualBackend{};
        steps.clear();
        soundsSeen = 0;
        SetUp();
    }

    // Counts from the first item, so the bar must stand there: item 1 is Enter alone, item 4 is
    // three Downs and Enter.
    void choose(int item) {
        for (int i = 1; i < item; ++i) keyboard.key(keyCodes.down);
        keyboard.key(keyCodes.enter);
    }

    // Records the countdown half a second into each of its next seconds.
    void recordSeconds(int count) {
        // Reading at the half second keeps each sample well away from the clock's turns. With the
        // clock on a whole second, the samples fall at 0.5, 1.5 and so on after the key.
        keyboard.wait(0.5);
        for (int i = 0; i < count; ++i) {
            keyboard.call([this] {
                // Takes only what sounded since the last sample. This needs the backend's list to
                // grow and never be cleared between samples, as soundsSeen is an index into it.
                std::vector<Sound> fresh(keyboard.sounds.begin() + static_cast<long>(soundsSeen),
                                         keyboard.sounds.end());
                soundsSeen = keyboard.sounds.size();
                steps.push_back({rowText(12, 30, 44), trimBlanks(rowText(25)), fresh});
            });
            // The wait also follows the last sample. For a count of 60 the script therefore ends
            // at 60.5 seconds, just past zero, with the start already recorded.
            keyboard.wait(1.0);
        }
    }

    void runMenu() { EXPECT_FALSE(run(countdownMenu)); }

    // Row 11 tells the two screens apart: the menu has its first item there, while the countdown
    // box has a blank line.
    bool menuShown() { return rowText(11, 31, 49) == "Time Sheet         "; }

    std::vector<Step> steps;
    std::size_t soundsSeen = 0;
};

TEST_F(Countdown, EachLengthRunsTheWholeSequenceAndRecordsTheStart) {
    const struct {
        int item;
        int length;
    } cases[] = {{2, 310}, {3, 300}, {4, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        restart();
        // Cleared so that the value checked at the end can only have come from this case's
        // countdown.
        startTime = 0.0f;
        choose(c.item);
        recordSeconds(c.length);
        keyboard.call([] { EXPECT_EQ(countdownRunning, 0); });
        runMenu();

        std::vector<Step> expected;
        // Kept outside the loop because a message stays on row 25 until another replaces it. With
        // 310 seconds it is empty for the first ten steps, then the five-minute text stands from
        // 300 down to 241.
        std::string message;
        for (int left = c.length; left >= 1; --left) {
            std::vector<Sound> sounds;
            for (const Signal& signal : startSequence) {
                if (signal.secondsLeft != left) continue;
                // The silent entry at 30 seconds is added as well, since the recorded sounds
                // include it.
                sounds.push_back(signal.sound);
                if (*signal.message != '\0') message = signal.message;
            }
            expected.push_back({countdownLine(left), message, sounds});
        }
        // Stops here on a wrong number of steps, because the loop below indexes both lists by the
        // length of the first.
        ASSERT_EQ(steps.size(), expected.size());
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], expected[i]) << "step " << i;
        EXPECT_EQ(keyboard.sounds.back(), startSignal);
        // The last sample was taken with one second left, so exactly one sound, the start signal,
        // may have come after it.
        EXPECT_EQ(keyboard.sounds.size(), soundsSeen + 1);
        // The start is the key's second plus the length: 39300 + 310 = 39610, or 11:00:10. Whole
        // seconds of a day are exact in a float, so plain equality holds.
        EXPECT_EQ(startTime, 39300.0f + static_cast<float>(c.length));
        EXPECT_TRUE(menuShown());
        EXPECT_EQ(countdownRunning, 0);
    }
}

TEST_F(Countdown, ScreenAtTheFiveMinuteSignal) {
    choose(3);
    keyboard.wait(0.5);
    runMenu();
    EXPECT_EQ(screenDump(), R"(
Untitled                                                                10:55:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                   ┌ CountDown Timer ─────────────────────┐                     |
                   │                                      │                     |
                   │         Countdown  5:00              │░░                   |
                   │                                      │░░                   |
                   │ Press Escape to cancel countdown     │░░                   |
                   └──────────────────────────────────────┘░░                   |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                   |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                    5 MINUTES: Class flag(s) should be flying                   |
cursor at row 25, column 80, hidden
)");
    EXPECT_TRUE(spanHasColours(12, 30, 44, "15/3"));
    // Checks the full width of the row, so the blanks on both sides of the centred message must
    // have its colours too.
    EXPECT_TRUE(spanHasColours(25, 1, 80, "15/13"));
    // Half a second of ticks has passed at the same time left, yet the signal may have sounded
    // only once.
    EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{1000, 5}}));
}

TEST_F(Countdown, EscapeStopsWithoutASignalAndKeepsTheStartTime) {
    startTime = 36000.0f;
    choose(2);
    // Ten seconds into the 310 the five-minute signal sounds, so at 20.5 seconds it is the one
    // signal that has been given.
    keyboard.wait(20.5);
    keyboard.key("x");  // other keys do nothing
    keyboard.key(keyCodes.escape);
    // Runs well past 11:00:10, where zero would have been. A countdown still going after Escape
    // would show itself by more sounds and a changed start time.
    keyboard.wait(400.0);
    runMenu();
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(countdownRunning, 0);
    EXPECT_EQ(startTime, 36000.0f);
    EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{1000, 5}}));  // the five-minute signal only
}

TEST_F(Countdown, TheMenuAfterTheStartTellsTheStartTime) {
    choose(4);
    // Half a second past zero: the countdown has ended by itself and the menu is back without a
    // key.
    keyboard.wait(60.5);
    runMenu();
    expectScreen(R"(
Untitled                                                                10:56:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                             ┌───────────────────┐                              |
                             │Time Sheet         │                              |
                             │ 5 Minute 10 Second│░░                            |
                             │ 5 Minute Countdown│░░                            |
                             │ 1 Minute Countdown│░░                            |
                             │Return to Main Menu│░░                            |
                             └───────────────────┘░░                            |
                               ░░░░░░░░░░░░░░░░░░░░░                            |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                            Race started at 10:56:00                            |
)");
    EXPECT_TRUE(spanHasColours(25, 1, 80, "15/13"));
}

// The menu normally keeps the text of the item under the bar on row 25. After a start that text is
// held back until a key comes, and even a key that does not move the bar brings it back.
TEST_F(Countdown, TheStartTimeStaysOnRow25UntilTheNextKey) {
    const struct {
        const char* name;
        std::vector<std::string> keys;  // after the start
        std::string row25;
    } cases[] = {
        {"no key yet", {}, "Race started at 10:56:00"},
        {"a key the menu ignores", {"x"}, "Start a 1 minute countdown"},
        {"Down", {keyCodes.down}, "Exit to Main Menu"},
        {"Down and Up", {keyCodes.down, keyCodes.up}, "Start a 1 minute countdown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        choose(4);
        keyboard.wait(60.5);
        // The keys arrive after zero, so the menu gets them and not the countdown. The bar is
        // still on item 4, which is why Down leads to the text of the item below it.
        keyboard.keys(c.keys);
        runMenu();
        EXPECT_EQ(trimBlanks(rowText(25)), c.row25);
    }
}

TEST_F(Countdown, ACancelledCountdownLeavesNoStartTimeOnRow25) {
    choose(4);
    // Leaves 40 seconds on the countdown, so no start has been recorded when Escape comes.
    keyboard.wait(20.5);
    keyboard.key(keyCodes.escape);
    runMenu();
    EXPECT_EQ(trimBlanks(rowText(25)), "Start a 1 minute countdown");
}

// The key is pressed part-way through a second: the screen comes at once
// with the whole length, and the first step, with its signal, waits for the
// clock's next turn.
TEST_F(Countdown, TheScreenComesAtOnceAndTheFirstStepAtTheClocksNextTurn) {
    keyboard.setClock(39299.6);  // 10:54:59.6
    choose(3);
    // No wait stands between Enter and this callback, so it sees the screen before the clock has
    // moved on.
    keyboard.call([this] {
        expectScreen(R"(
Untitled                                                                10:54:59|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                   ┌ CountDown Timer ─────────────────────┐                     |
                   │                                      │                     |
                   │         Countdown  5:00              │░░                   |
                   │                                      │░░                   |
                   │ Press Escape to cancel countdown     │░░                   |
                   └──────────────────────────────────────┘░░                   |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                   |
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
        EXPECT_TRUE(keyboard.sounds.empty());
    });
    keyboard.wait(0.39);  // 10:54:59.99
    keyboard.call([this] {
        EXPECT_EQ(trimBlanks(rowText(25)), "");
        EXPECT_TRUE(keyboard.sounds.empty());
    });
    // This reading and the one before lie 0.02 seconds apart on either side of the turn, so the
    // message and the signal must come within a hundredth of a second after it. The time left
    // stays 5:00, as the first step is the whole length.
    keyboard.wait(0.02);  // 10:55:00.01
    keyboard.call([this] {
        expectScreen(R"(
Untitled                                                                10:55:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                   ┌ CountDown Timer ─────────────────────┐                     |
                   │                                      │                     |
                   │         Countdown  5:00              │░░                   |
                   │                                      │░░                   |
                   │ Press Escape to cancel countdown     │░░                   |
                   └──────────────────────────────────────┘░░                   |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                   |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                    5 MINUTES: Class flag(s) should be flying                   |
)");
        EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{1000, 5}}));
    });
    runMenu();
}

// Read just after and just before each turn of the clock, the time of day
// on row 1 and the time left on row 12 always add up to the same zero: each
// step comes with the clock's turn, never between two, and each signal with
// the turn to its second.
TEST_F(Countdown, EveryStepTurnsWithTheClock) {
    keyboard.setClock(39290.4);  // 10:54:50.4
    choose(2);
    const int zero = 39601;  // 11:00:01: the first step at 10:54:51, 310 s before
    struct Reading {
        // The time of day in seconds since midnight and the time left in seconds, so that the two
        // can be added.
        int clock, left;
        std::size_t sounds;
    };
    std::vector<Reading> readings;
    // Only queues a reading; the inner lambda runs later, inside runMenu. It holds readings by
    // reference, so the list has to outlive that run.
    const auto read = [&] {
        keyboard.call([&] {
            // Columns 40 to 44 hold the time alone, after the word. "4:59" is split at the colon
            // into 4 * 60 + 59 = 299. The countdown must be on the screen, as std::stoi throws
            // when it finds no number.
            const std::string left = trimBlanks(rowText(12, 40, 44));
            const std::size_t colon = left.find(':');
            readings.push_back({static_cast<int>(parseTime(rowText(1, 73, 80))),
                                std::stoi(left.substr(0, colon)) * 60 + std::stoi(left.substr(colon + 1)),
                                keyboard.sounds.size()});
        });
    };
    keyboard.wait(0.61);  // 10:54:51.01
    // Each second is read at .01 and at .99, so even indexes are just after a turn and odd ones
    // just before the next. The last wait takes the clock to 11:00:01.01, past zero, so that the
    // start is recorded too.
    for (int second = 0; second < 310; ++second) {
        read();
        keyboard.wait(0.98);
        read();
        keyboard.wait(0.02);
    }
    runMenu();
    ASSERT_EQ(readings.size(), 620u);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        SCOPED_TRACE("reading " + std::to_string(i));
        // For example, at 10:54:51 the clock reads 39291 with 310 left, and at 10:55:01 it reads
        // 39301 with 300 left: both add up to 39601.
        EXPECT_EQ(readings[i].clock + readings[i].left, zero);
        // Between two turns nothing sounds.
        if (i % 2 == 1) {
            EXPECT_EQ(readings[i].sounds, readings[i - 1].sounds);
        }
    }
    // The five-minute signal comes as the clock turns to 10:55:01.
    EXPECT_EQ(readings[20].left, 300);
    // Reading 19 is at 10:55:00.99 and reading 20 at 10:55:01.01, so the signal has to fall
    // between them.
    EXPECT_EQ(readings[19].sounds, 0u);
    EXPECT_EQ(readings[20].sounds, 1u);
    // Nine entries of startSequence, the silent one included, and the start signal make ten.
    EXPECT_EQ(keyboard.sounds.size(), 10u);  // each signal once, however many ticks a second holds
    EXPECT_EQ(startTime, static_cast<float>(zero));
}

// Zero is the clock's whole second however far into a second the key was
// pressed, past 18:12 (65536 seconds into the day, where a time of day in
// single precision is out by several milliseconds) and across midnight: the
// start signal sounds as the clock turns to it, and it is the start time.
TEST_F(Countdown, ZeroIsAWholeSecondOfTheClock) {
    const struct {
        const char* what;
        // A double, so that the fraction of the second survives late in the day.
        double pressed;
        int item;
        // Runs on past 86400 when zero falls on the next day, so that zero minus pressed is the
        // true wait. Pressed at 86399.3, the first step is at 86400 and zero at 86460.
        double zero;  // the second zero falls at, seconds since midnight
        const char* told;
    } cases[] = {
        {"on a whole second", 39300.0, 4, 39360.0, "Race started at 10:56:00"},
        {"half-way through a second", 39290.4, 2, 39601.0, "Race started at 11:00:01"},
        {"just after 18:12", 65536.4, 4, 65597.0, "Race started at 18:13:17"},
        {"just before midnight", 86399.3, 4, 86460.0, "Race started at 00:01:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        keyboard.setClock(c.pressed);
        startTime = 0.0f;
        choose(c.item);
        // Stops a hundredth of a second before zero; the wait of 0.02 further down ends a
        // hundredth after it.
        keyboard.wait(c.zero - c.pressed - 0.01);
        keyboard.call([&] {
            EXPECT_EQ(rowText(12, 30, 44), "Countdown  0:01");
            EXPECT_NE(keyboard.sounds.back(), startSignal);
            EXPECT_EQ(startTime, 0.0f);
        });
        keyboard.wait(0.02);
        runMenu();
        EXPECT_EQ(keyboard.sounds.back(), startSignal);
        // Brings a zero past midnight back into the day, as the recorded start time is: 86460
        // becomes 60, told as 00:01:00.
        EXPECT_EQ(startTime, static_cast<float>(std::fmod(c.zero, 86400.0)));
        EXPECT_EQ(trimBlanks(rowText(25)), c.told);
    }
}

// The start time recorded at zero is a change the recovery file must keep;
// the start signal's step reaches the screen first, not after the disk.
TEST_F(Countdown, TheStartIsShownBeforeItGoesToTheDisk) {
    rememberRaceAsKept();
    std::vector<bool> keptWhenShown;  // for each present of the zero step
    // Runs when the backend is given a screen, and looks at what was presented rather than at what
    // the program has drawn so far. The recovery file must not exist before zero, since its mere
    // presence is taken as the sign that the write has happened.
    keyboard.whenPresented = [&] {
        std::string line;
        // The cells count from 0, so row index 11 and columns 29 to 43 are the row 12, columns 30
        // to 44, of the other tests.
        for (int column = 29; column < 44; ++column) {
            line += static_cast<char>(keyboard.presented.cells[11][column].character);
        }
        if (line == "Countdown  0:00") keptWhenShown.push_back(fileExists(recoveryFilePath()));
    };
    choose(4);
    keyboard.wait(60.5);
    runMenu();
    // The hook refers to a local list, while the keyboard belongs to the fixture and outlives this
    // function.
    keyboard.whenPresented = nullptr;
    // Must stop the test when the list is empty, because front() below needs an element.
    ASSERT_FALSE(keptWhenShown.empty()) << "the zero step never reached the screen";
    // Only the first showing counts; the same step may be presented again once the file is there.
    EXPECT_FALSE(keptWhenShown.front()) << "the zero step reached the screen only after the write";
    EXPECT_EQ(startTime, 39360.0f);
    std::string kept;
    EXPECT_TRUE(readWholeFile(recoveryFilePath(), kept));
    EXPECT_EQ(kept, recoveryFileText());
}

TEST_F(Countdown, ALateTickGivesOnlyTheLatestSignalPassed) {
    // clang-format off
    const struct {
        const char* what;
        // The time left when the clock jumps, and the number of seconds it jumps by. From 250 a
        // jump of 15 leaves 235, shown as 3:55.
        int fromSecondsLeft;
        int lateBy;
        std::string line;
        std::string message;
        // Sound and message are picked separately. Going from 35 to 3 passes the signals at 30, 5,
        // 4 and 3: the sound is that of 3, but the message is still that of 30, as the last
        // seconds have none of their own.
        std::vector<Sound> sounds;
    } cases[] = {
        {"over 4:00", 250, 15, "Countdown  3:55", "4 MINUTES: P, I, Z, Black Flag or I and Z should be displayed",
         {{1000, 5}}},
        {"over 0:30 into the last seconds", 35, 32, "Countdown  0:03", "Get ready to take down class flag(s)",
         {{500, 2}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        choose(3);
        // Half a second into the second wanted: for 250 left that is 50.5 seconds after the key.
        keyboard.wait(300 - c.fromSecondsLeft + 0.5);
        keyboard.call([&] {
            // Drops the signals given on the way here, so that the list holds just what the late
            // tick sounds.
            keyboard.sounds.clear();
            keyboard.setClock(keyboard.clock() + c.lateBy);
        });
        // Long enough for a tick to notice the jump, and short enough to stay in the same second.
        keyboard.wait(0.1);
        keyboard.call([&] {
            EXPECT_EQ(rowText(12, 30, 44), c.line);
            EXPECT_EQ(trimBlanks(rowText(25)), c.message);
            EXPECT_EQ(keyboard.sounds, c.sounds);
        });
        runMenu();
    }
}

TEST_F(Countdown, ALateTickPastZeroStillRecordsTheStart) {
    const int lateBy[] = {12, 3600};  // a busy moment; a laptop asleep for an hour
    for (int late : lateBy) {
        SCOPED_TRACE(late);
        restart();
        keyboard.setClock(39000.25);  // the first step at 10:50:01, zero at 10:51:01
        startTime = 0.0f;
        choose(4);
        // The clock is at 10:50:50.75 with 11 seconds left, so even the shorter jump of 12 lands
        // beyond zero.
        keyboard.wait(50.5);
        keyboard.call([&] {
            keyboard.sounds.clear();
            keyboard.setClock(keyboard.clock() + late);
        });
        keyboard.wait(0.1);
        runMenu();
        EXPECT_TRUE(menuShown());
        EXPECT_EQ(countdownRunning, 0);
        // The start is the second zero was due, 10:51:01, and not the moment the tick noticed it,
        // be it seconds or an hour later.
        EXPECT_EQ(startTime, 39061.0f);
        // The signals of the last five seconds were passed too, but they give way to the start
        // signal.
        EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{startSignal}));
    }
}

TEST_F(Countdown, ZeroAfterMidnightIsReached) {
    keyboard.setClock(86300.0);  // 23:58:20
    startTime = 0.0f;
    // Zero is due at 86300 + 300 = 86600, which is 200 seconds into the next day.
    choose(3);
    // Half a second after midnight the clock on row 1 has gone back to 0, yet the time left goes
    // on falling: 300 - 100 = 200, or 3:20.
    keyboard.wait(100.5);
    keyboard.call([] {
        EXPECT_EQ(rowText(1, 73, 80), "00:00:00");
        EXPECT_EQ(rowText(12, 30, 44), "Countdown  3:20");
    });
    keyboard.wait(200.0);
    runMenu();
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(startTime, 200.0f);
    EXPECT_EQ(keyboard.sounds.back(), startSignal);
}

TEST_F(Countdown, TheMainMenuLeadsHereAndTheMenuKeepsItsBar) {
    // The script is played by runProgram, which comes up with the main menu, so these first keys
    // go there and not to the menu loaded in SetUp.
    choose(5);  // Countdown Menu on the main menu
    choose(4);  // the 1 minute countdown
    keyboard.wait(1.5);
    keyboard.key(keyCodes.escape);
    // Row 14 is the fourth item, as the first is on row 11. The first Escape ended only the
    // countdown; the next one leaves the menu.
    keyboard.call([] { EXPECT_TRUE(spanHasColours(14, 31, 49, "15/13")); });  // the bar stays on it
    keyboard.key(keyCodes.escape);
    keyboard.call([] { EXPECT_EQ(rowText(13, 30, 49), "Countdown Menu      "); });
    EXPECT_FALSE(run([] { runProgram(""); }));
}

}  // namespace
}  // namespace halvex
