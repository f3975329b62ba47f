// The start sequence of a race of fleets on the virtual clock: the race
// day's three fleets started one after another, each signal and each start
// on its second, and the general recall, individual recall, postponement
// and Escape that break the sequence.
#include "timing/start_sequence.h"

#include <array>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "core/time_values.h"
#include "files/recovery.h"
#include "platform/program_files.h"
#include "support/race_day.h"
#include "support/screen_test.h"
#include "timing/countdown.h"
#include "ui/menu.h"

namespace halvex {
namespace {

const Sound flagSound = {1000, 5};
const Sound getReadySound = {0, 0};
const Sound lastSecondSound = {500, 2};
const Sound startSound = {500, 10};

// A second of the sequence that sounded or changed the message on row 25.
struct Signal {
    std::string clock;
    std::vector<Sound> sounds;
    std::string message;  // "" when row 25 stayed as it was
    bool operator==(const Signal&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Signal& s) {
    out << s.clock;
    for (const Sound& sound : s.sounds) out << " " << sound.frequency << "/" << sound.ticks;
    return out << " '" << s.message << "'";
}

// A fleet's signal at its second, then the five seconds before the start
// and the start itself.
std::vector<Signal> lastSecondsAndStart(const std::string& minute, const std::string& startClock,
                                        const std::string& startMessage) {
    std::vector<Signal> signals;
    for (int s = 55; s <= 59; ++s) signals.push_back({minute + std::to_string(s), {lastSecondSound}, ""});
    signals.push_back({startClock, {startSound}, startMessage});
    return signals;
}

// The three fleets' start times as they stood at a second of the clock.
struct Starts {
    std::string clock;
    std::array<float, 3> times;
};

class StartSequence : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        loadMenu(countdownMenuTable);
        keyboard.setClock(39300.0);  // 10:55:00
        enterRaceDay();
        for (int k = 1; k <= fleetCount; ++k) fleets[k].startTime = 0.0f;
    }

    void restart() {
        keyboard = VirtualBackend{};
        signals.clear();
        starts.clear();
        flagsShown.clear();
        soundsSeen = 0;
        lastMessage.clear();
        SetUp();
    }

    void choose(int item) {
        for (int i = 1; i < item; ++i) keyboard.key(keyCodes.down);
        keyboard.key(keyCodes.enter);
    }

    // Notes the signals of the next seconds, half a second into each (the
    // first now when the clock is half-way through a second already), and
    // the start times as they stood.
    void recordSeconds(int count, double intoTheFirst = 0.5) {
        keyboard.wait(intoTheFirst);
        for (int i = 0; i < count; ++i) {
            keyboard.call([this] { noteSecond(); });
            keyboard.wait(1.0);
        }
    }

    void noteSecond() {
        std::vector<Sound> fresh(keyboard.sounds.begin() + static_cast<long>(soundsSeen), keyboard.sounds.end());
        soundsSeen = keyboard.sounds.size();
        std::string message = trimBlanks(rowText(25));
        const bool changed = message != lastMessage;
        lastMessage = message;
        if (!fresh.empty() || changed) signals.push_back({rowText(1, 73, 80), fresh, changed ? message : ""});
        starts.push_back({rowText(1, 73, 80), {fleets[1].startTime, fleets[2].startTime, fleets[3].startTime}});
        const std::string flags = trimBlanks(rowText(13, 22, 58));
        if (rowText(10, 22, 36) == "CountDown Timer" && (flagsShown.empty() || flagsShown.back().second != flags)) {
            flagsShown.emplace_back(rowText(1, 73, 80), flags);
        }
    }

    // Soaks up what sounded and showed so far, so that what follows is
    // recorded alone.
    void forgetSoFar() {
        keyboard.call([this] {
            soundsSeen = keyboard.sounds.size();
            lastMessage = trimBlanks(rowText(25));
        });
    }

    void runMenu() { EXPECT_FALSE(run(countdownMenu)); }

    bool menuShown() { return rowText(11, 31, 49) == "Time Sheet         "; }

    std::vector<Signal> signals;
    std::vector<Starts> starts;
    // Each new line of the flags that should be flying, and when it came.
    std::vector<std::pair<std::string, std::string>> flagsShown;
    std::size_t soundsSeen = 0;
    std::string lastMessage;
};

// Each start time appears at its fleet's start signal and not a second
// before.
void expectStartsRecordedAt(const std::vector<Starts>& starts, const std::array<float, 3>& expected) {
    for (const auto& s : starts) {
        const float clock = parseTime(s.clock);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(s.times[k], clock >= expected[k] ? expected[k] : 0.0f) << "fleet " << k + 1 << " at " << s.clock;
        }
    }
}

TEST_F(StartSequence, TheFiveMinuteRollingSequenceStartsEachFleetAtThePreviousOnesStart) {
    choose(3);
    recordSeconds(20 * 60 + 1);
    runMenu();
    std::vector<Signal> expected;
    const auto add = [&](std::vector<Signal> more) { expected.insert(expected.end(), more.begin(), more.end()); };
    // clang-format off
    add({{"10:55:00", {flagSound}, "WARNING: hoist Flag 1"},
         {"10:56:00", {flagSound}, "PREPARATORY: hoist P"},
         {"10:59:00", {flagSound}, "ONE MINUTE: lower P"},
         {"10:59:30", {getReadySound}, "Get ready: lower Flag 1; hoist Flag 2"}});
    add(lastSecondsAndStart("10:59:", "11:00:00", "START and WARNING: lower Flag 1; hoist Flag 2"));
    add({{"11:01:00", {flagSound}, "PREPARATORY: hoist P"},
         {"11:04:00", {flagSound}, "ONE MINUTE: lower P"},
         {"11:04:30", {getReadySound}, "Get ready: lower Flag 2; hoist Flag 3"}});
    add(lastSecondsAndStart("11:04:", "11:05:00", "START and WARNING: lower Flag 2; hoist Flag 3"));
    add({{"11:06:00", {flagSound}, "PREPARATORY: hoist P"},
         {"11:09:00", {flagSound}, "ONE MINUTE: lower P"},
         {"11:09:30", {getReadySound}, "Get ready: lower Flag 3"}});
    add(lastSecondsAndStart("11:09:", "11:10:00", "START: lower Flag 3"));
    // clang-format on
    // The screen stays a sequence's length after the last start, for a
    // recall of the last fleet; then the menu tells the last start.
    add({{"11:15:00", {}, "All fleets started, the last at 11:10:00"}});
    ASSERT_EQ(signals.size(), expected.size());
    for (std::size_t i = 0; i < signals.size(); ++i) EXPECT_EQ(signals[i], expected[i]) << "signal " << i;
    expectStartsRecordedAt(starts, {39600.0f, 39900.0f, 40200.0f});
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> flags = {
        {"10:55:00", "Flags up: Flag 1"}, {"10:56:00", "Flags up: Flag 1, P"}, {"10:59:00", "Flags up: Flag 1"},
        {"11:00:00", "Flags up: Flag 2"}, {"11:01:00", "Flags up: Flag 2, P"}, {"11:04:00", "Flags up: Flag 2"},
        {"11:05:00", "Flags up: Flag 3"}, {"11:06:00", "Flags up: Flag 3, P"}, {"11:09:00", "Flags up: Flag 3"},
        {"11:10:00", "Flags up: none"},
    };
    // clang-format on
    EXPECT_EQ(flagsShown, flags);
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(countdownRunning, 0);
}

TEST_F(StartSequence, ScreenAtTheFirstStart) {
    choose(3);
    keyboard.wait(300.5);
    runMenu();
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
                   Fleet                Flag       Start                        |
                   Fast                 Flag 1     11:00:00 started             |
                   Slow                 Flag 2     11:05:00 in sequence         |
                   Junior               Flag 3     11:10:00 to come             |
                                                                                |
                                                                                |
                                                                                |
                   ┌ CountDown Timer ─────────────────────┐                     |
                   │ Fleet: Slow                          │                     |
                   │         Countdown  5:00              │░░                   |
                   │ Flags up: Flag 2                     │░░                   |
                   │ Press Escape to cancel countdown     │░░                   |
                   └──────────────────────────────────────┘░░                   |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                   |
                   Next: 4:00 hoist P                                           |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
       F5 = General recall    F6 = Individual recall (X)    F7 = Postpone (AP)  |
                                                                                |
                  START and WARNING: lower Flag 1; hoist Flag 2                 |
)");
    EXPECT_TRUE(spanHasColours(4, 20, 71, "15/1"));
    EXPECT_TRUE(spanHasColours(13, 21, 58, "15/3"));
    EXPECT_TRUE(spanHasColours(17, 20, 80, "15/1"));
    EXPECT_TRUE(spanHasColours(23, 8, 79, "15/1"));
    EXPECT_TRUE(spanHasColours(25, 1, 80, "15/13"));
}

// The other sequences: the 1 minute item's, which has only the warning and
// the start, and the 5 minute items' as the race is set up.
TEST_F(StartSequence, EachItemRunsItsSequenceForEveryFleet) {
    // clang-format off
    const struct {
        const char* what;
        int item;
        std::int16_t sequenceMinutes;
        PreparatoryFlag preparatory;
        std::vector<Signal> firstFleet;  // its signals that change the flags
        std::array<float, 3> starts;
        const char* lastStart;
    } cases[] = {
        {"1 minute", 4, 5, PreparatoryFlag::p,
         {{"10:55:00", {flagSound}, "WARNING: hoist Flag 1"},
          {"10:56:00", {startSound}, "START and WARNING: lower Flag 1; hoist Flag 2"}},
         {39360.0f, 39420.0f, 39480.0f}, "START: lower Flag 3"},
        {"3 minutes, the I and Z flags", 3, 3, PreparatoryFlag::iAndZ,
         {{"10:55:00", {flagSound}, "WARNING: hoist Flag 1"},
          {"10:56:00", {flagSound}, "PREPARATORY: hoist I and Z"},
          {"10:57:00", {flagSound}, "ONE MINUTE: lower I and Z"},
          {"10:58:00", {startSound}, "START and WARNING: lower Flag 1; hoist Flag 2"}},
         {39480.0f, 39660.0f, 39840.0f}, "START: lower Flag 3"},
        {"10 minutes after 10 seconds, the black flag", 2, 10, PreparatoryFlag::black,
         {{"10:55:10", {flagSound}, "WARNING: hoist Flag 1"},
          {"11:00:10", {flagSound}, "PREPARATORY: hoist Black flag"},
          {"11:05:10", {startSound}, "START and WARNING: lower Flag 1, Black flag; hoist Flag 2"}},
         {39910.0f, 40510.0f, 41110.0f}, "START: lower Flag 3, Black flag"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        raceSetUp.sequenceMinutes = c.sequenceMinutes;
        raceSetUp.preparatoryFlag = c.preparatory;
        choose(c.item);
        recordSeconds(static_cast<int>(c.starts[2] - 39300.0f) + 1);
        runMenu();
        std::vector<Signal> flagged;
        for (const Signal& s : signals) {
            if (s.message.rfind("WARNING", 0) == 0 || s.message.rfind("PREPARATORY", 0) == 0 ||
                s.message.rfind("ONE MINUTE", 0) == 0 || s.message.rfind("START", 0) == 0) {
                flagged.push_back(s);
            }
            if (s.clock == c.firstFleet.back().clock) break;
        }
        EXPECT_EQ(flagged, c.firstFleet);
        expectStartsRecordedAt(starts, c.starts);
        EXPECT_EQ(signals.back(), (Signal{formatTime(c.starts[2]), {startSound}, c.lastStart}));
    }
}

TEST_F(StartSequence, AGeneralRecallCancelsTheStartAndTheRecalledFleetStartsAgain) {
    const struct {
        RecalledFleet setUp;
        const char* nextWarning;
        std::array<float, 3> starts;  // by the end
        const char* last;
    } cases[] = {
        // The new warning signal a minute after the First Substitute comes
        // down at 11:05:20.5, counted from the clock's next second.
        {RecalledFleet::startsAtOnce, "WARNING: hoist Flag 2", {39600.0f, 40281.0f, 40581.0f}, "11:16:21"},
        {RecalledFleet::startsAfterLast, "WARNING: hoist Flag 3", {39600.0f, 40581.0f, 40281.0f}, "11:16:21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.setUp));
        restart();
        raceSetUp.recalledFleet = c.setUp;
        choose(3);
        keyboard.wait(600.5);  // Slow started at 11:05:00, Junior's warning with it
        forgetSoFar();
        keyboard.key(keyCodes.f5);
        keyboard.call([] {
            EXPECT_EQ(fleets[2].startTime, 0.0f);
            EXPECT_EQ(fleets[1].startTime, 39600.0f);
            EXPECT_EQ(trimBlanks(rowText(25)), "GENERAL RECALL of Slow: lower Flag 3; hoist First Substitute");
            EXPECT_EQ(rowText(12, 30, 44), "General recall ");
            EXPECT_EQ(trimBlanks(rowText(13, 21, 58)), "Flags up: First Substitute");
        });
        recordSeconds(20, 0.0);  // no fleet's sequence goes on meanwhile
        keyboard.key(keyCodes.f5);
        keyboard.call([] {
            EXPECT_EQ(trimBlanks(rowText(25)), "WARNING IN 1 MINUTE: lower First Substitute");
            EXPECT_EQ(rowText(12, 30, 44), "Countdown  6:01");
        });
        recordSeconds(62, 0.0);
        keyboard.wait(1000.0);
        runMenu();
        // clang-format off
        const std::vector<Signal> expected = {
            {"11:05:00", {flagSound}, "GENERAL RECALL of Slow: lower Flag 3; hoist First Substitute"},
            {"11:05:20", {flagSound}, "WARNING IN 1 MINUTE: lower First Substitute"},
            {"11:06:21", {flagSound}, c.nextWarning},
        };
        // clang-format on
        EXPECT_EQ(signals, expected);
        EXPECT_EQ((std::array<float, 3>{fleets[1].startTime, fleets[2].startTime, fleets[3].startTime}), c.starts);
        EXPECT_EQ(trimBlanks(rowText(25)), std::string("All fleets started, the last at ") + c.last);
    }
}

TEST_F(StartSequence, TheScreenUnderTheFirstSubstitute) {
    choose(3);
    keyboard.wait(600.5);
    keyboard.key(keyCodes.f5);
    runMenu();
    expectScreen(R"(
Untitled                                                                11:05:00|
                                                                                |
                   Fleet                Flag       Start                        |
                   Fast                 Flag 1     11:00:00 started             |
                   Slow                 Flag 2              recalled            |
                   Junior               Flag 3              to come             |
                                                                                |
                                                                                |
                                                                                |
                   ┌ CountDown Timer ─────────────────────┐                     |
                   │ Fleet: Slow                          │                     |
                   │         General recall               │░░                   |
                   │ Flags up: First Substitute           │░░                   |
                   │ Press Escape to cancel countdown     │░░                   |
                   └──────────────────────────────────────┘░░                   |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                   |
                   Next: lower First Substitute; warning signal 1 minute later  |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
       F5 = General recall    F6 = Individual recall (X)    F7 = Postpone (AP)  |
                                                                                |
          GENERAL RECALL of Slow: lower Flag 3; hoist First Substitute          |
)");
}

// The X flag for the fleet just started: up with F6, down again with F6
// when all have returned or by itself four minutes after the start (with
// the next fleet's one-minute signal, in the 5 minute sequence).
TEST_F(StartSequence, AnIndividualRecallFliesTheXFlagForTheFleetJustStarted) {
    const struct {
        const char* what;
        double lowered;  // seconds after 11:00:00.5 that F6 is pressed again; 0 for never
        std::vector<Signal> signals;
    } cases[] = {
        {"by itself",
         0,
         {{"11:00:00", {flagSound}, "INDIVIDUAL RECALL of Fast: hoist X"},
          {"11:01:00", {flagSound}, "PREPARATORY: hoist P"},
          {"11:04:00", {flagSound}, "ONE MINUTE: lower P, X"}}},
        {"all returned",
         30,
         {{"11:00:00", {flagSound}, "INDIVIDUAL RECALL of Fast: hoist X"},
          {"11:00:30", {}, "ALL RETURNED: lower X"},
          {"11:01:00", {flagSound}, "PREPARATORY: hoist P"},
          {"11:04:00", {flagSound}, "ONE MINUTE: lower P"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        choose(3);
        keyboard.wait(300.5);
        forgetSoFar();
        keyboard.key(keyCodes.f6);
        keyboard.call([] {
            EXPECT_EQ(fleets[1].overTheLine, flagTrue);
            EXPECT_EQ(rowText(4, 20, 71), "Fast                 Flag 1     11:00:00 started, X ");
            EXPECT_EQ(trimBlanks(rowText(13, 21, 58)), "Flags up: Flag 2, X");
        });
        if (c.lowered > 0) {
            recordSeconds(static_cast<int>(c.lowered), 0.0);
            keyboard.key(keyCodes.f6);
            recordSeconds(241 - static_cast<int>(c.lowered), 0.0);
        } else {
            recordSeconds(241, 0.0);
        }
        keyboard.key(keyCodes.f6);  // past its four minutes: nothing
        keyboard.call([this] { noteSecond(); });
        runMenu();
        EXPECT_EQ(signals, c.signals);
        EXPECT_EQ(fleets[1].overTheLine, flagTrue);  // the boats over the line are named afterwards
        EXPECT_EQ(fleets[2].overTheLine, flagFalse);
        EXPECT_EQ(trimBlanks(rowText(13, 21, 58)), "Flags up: Flag 2");
    }
}

// AP at 11:02 in Slow's sequence: the fleets not started wait, silent, with
// no time to their starts; AP down at 11:12:00.5 brings Slow's warning
// signal a minute after the clock's next second.
TEST_F(StartSequence, APostponementStopsEveryFleetNotStarted) {
    choose(3);
    keyboard.wait(420.5);
    forgetSoFar();
    keyboard.key(keyCodes.f7);
    keyboard.call([] {
        expectScreen(R"(
Untitled                                                                11:02:00|
                                                                                |
                   Fleet                Flag       Start                        |
                   Fast                 Flag 1     11:00:00 started             |
                   Slow                 Flag 2              postponed           |
                   Junior               Flag 3              postponed           |
                                                                                |
                                                                                |
                                                                                |
                   ┌ CountDown Timer ─────────────────────┐                     |
                   │ Fleet: Slow                          │                     |
                   │         Postponed                    │░░                   |
                   │ Flags up: AP                         │░░                   |
                   │ Press Escape to cancel countdown     │░░                   |
                   └──────────────────────────────────────┘░░                   |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                   |
                   Next: lower AP; warning signal 1 minute later                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
       F5 = General recall    F6 = Individual recall (X)    F7 = Postpone (AP)  |
                                                                                |
                      POSTPONED: lower Flag 2, P; hoist AP                      |
)");
    });
    recordSeconds(600, 0.0);
    keyboard.key(keyCodes.f7);
    recordSeconds(62, 0.0);
    keyboard.wait(1000.0);
    runMenu();
    // clang-format off
    const std::vector<Signal> expected = {
        {"11:02:00", {flagSound}, "POSTPONED: lower Flag 2, P; hoist AP"},
        {"11:12:00", {flagSound}, "WARNING IN 1 MINUTE: lower AP"},
        {"11:13:01", {flagSound}, "WARNING: hoist Flag 2"},
    };
    // clang-format on
    EXPECT_EQ(signals, expected);
    EXPECT_EQ((std::array<float, 3>{fleets[1].startTime, fleets[2].startTime, fleets[3].startTime}),
              (std::array<float, 3>{39600.0f, 40681.0f, 40981.0f}));
}

// Escape mid-sequence: the start just recorded stays, and so do the start
// times of the fleets not yet started, whatever they were; nothing sounds
// or changes afterwards.
TEST_F(StartSequence, EscapeCancelsWithoutTouchingAStartRecorded) {
    fleets[2].startTime = 39900.0f;
    fleets[3].startTime = 40200.0f;
    choose(3);
    keyboard.wait(302.5);
    keyboard.key(keyCodes.escape);
    keyboard.call([this] { soundsSeen = keyboard.sounds.size(); });
    keyboard.wait(1800.0);
    runMenu();
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(countdownRunning, 0);
    EXPECT_EQ(trimBlanks(rowText(25)), "Start a 5 minute countdown");
    EXPECT_EQ((std::array<float, 3>{fleets[1].startTime, fleets[2].startTime, fleets[3].startTime}),
              (std::array<float, 3>{39600.0f, 39900.0f, 40200.0f}));
    EXPECT_EQ(keyboard.sounds.size(), soundsSeen);
}

// A tick a long time late (a laptop asleep) still records every start it
// passed at its own second, keeps the fleets rolling from there, and
// sounds only the latest signal passed.
TEST_F(StartSequence, ALateTickRecordsEveryStartItPassed) {
    choose(3);
    keyboard.wait(290.5);  // 10:59:50.5
    keyboard.call([&] {
        keyboard.sounds.clear();
        keyboard.setClock(keyboard.clock() + 320.0);  // 11:05:10.5
    });
    keyboard.wait(0.1);
    keyboard.call([] {
        EXPECT_EQ(fleets[1].startTime, 39600.0f);
        EXPECT_EQ(fleets[2].startTime, 39900.0f);
        EXPECT_EQ(rowText(11, 22, 35), "Fleet: Junior ");
        EXPECT_EQ(rowText(12, 30, 44), "Countdown  4:50");
        EXPECT_EQ(trimBlanks(rowText(25)), "START and WARNING: lower Flag 2; hoist Flag 3");
    });
    runMenu();
    EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{startSound}));
}

// A race of one fleet counts down as it always has: no fleet keys on its
// screen, and they do nothing there.
TEST_F(StartSequence, ARaceOfOneFleetHasNoFleetKeys) {
    blankRace();
    choose(4);
    keyboard.wait(0.5);
    keyboard.keys({keyCodes.f5, keyCodes.f6, keyCodes.f7});
    runMenu();
    EXPECT_EQ(trimBlanks(rowText(23)), "");
    EXPECT_EQ(trimBlanks(rowText(3)), "");
    EXPECT_EQ(rowText(12, 30, 44), "Countdown  1:00");
    EXPECT_EQ(trimBlanks(rowText(25)), "ONE MINUTE: Preparatory signal flag(s) should be down");
    EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{flagSound}));
}

// The recovery file has each start within the second it was recorded, and
// a start a general recall cancelled within a second of the key.
TEST_F(StartSequence, TheRecoveryFileKeepsEachStartAndEachRecall) {
    rememberRaceAsKept();
    const auto keptStarts = [] {
        std::string kept;
        EXPECT_TRUE(readWholeFile(recoveryFilePath(), kept));
        EXPECT_EQ(kept, recoveryFileText());
        return std::array<float, 3>{fleets[1].startTime, fleets[2].startTime, fleets[3].startTime};
    };
    std::vector<std::array<float, 3>> seen;
    choose(4);
    keyboard.wait(60.5);  // Fast started
    keyboard.call([&] { seen.push_back(keptStarts()); });
    keyboard.wait(60.0);  // Slow started
    keyboard.key(keyCodes.f5);
    keyboard.wait(1.0);
    keyboard.call([&] { seen.push_back(keptStarts()); });
    runMenu();
    EXPECT_EQ(seen, (std::vector<std::array<float, 3>>{{39360.0f, 0.0f, 0.0f}, {39360.0f, 0.0f, 0.0f}}));
}

}  // namespace
}  // namespace halvex
