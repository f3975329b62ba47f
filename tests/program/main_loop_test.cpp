// Start-up, the main loop, the restart after an abandoned operation, the
// Quit menu, the About box and the clock tick.
#include "program/main_loop.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/race_data.h"
#include "errors/error_trap.h"
#include "files/race_file.h"
#include "files/recovery.h"
#include "platform/program_files.h"
#include "program/program.h"
#include "results/csv_export.h"
#include "support/screen_test.h"
#include "support/source_files.h"
#include "timing/clock_tick.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Drives the program with a scripted keyboard and checks the screen and the race's global data.
// Each test first queues keys, waits and calls, then starts the run, which works through that
// queue; a queued call sees the screen as it stands between two keys. A script used up while the
// program still waits for a key gives false, and an exit through Quit gives true. The last screen
// and the globals outlive the run, so the checks after it read how things ended. Tests that loop
// over cases must call SetUp again, because these globals are shared.
class MainLoop : public ScreenTest {
protected:
    // Runs the whole program; true when it ended through Quit.
    bool runWhole(const std::string& argument = "") {
        // The argument is the word that may say MONO. A race file goes in runProgram's second
        // parameter, which the test of files named at start passes for itself.
        return run([&] { runProgram(argument); });
    }
};

TEST(MonochromeArgument, OnlyTheWordMonoInAnyCaseAfterBlanks) {
    // Blanks are skipped in front only, and what follows must be the whole word: "   MONO" counts,
    // while "MONO " and "MONOCHROME" do not.
    const struct {
        const char* argument;
        bool monochrome;
    } cases[] = {{"MONO", true},    {"mono", true}, {"MoNo", true},        {"   MONO", true}, {"MONO ", false},
                 {"MONO X", false}, {"", false},    {"MONOCHROME", false}, {"colour", false}};
    for (const auto& c : cases) EXPECT_EQ(monochromeArgument(c.argument), c.monochrome) << c.argument;
}

// Each word on its own: MONO by MONO's rules, any other word the race file.
TEST(StartWords, MonoAndOneRaceFileInEitherOrder) {
    // Words that are empty or all blanks count as no word, so two of them give neither a file nor
    // a problem. A word beginning with -- is refused even when a good file name follows it, and
    // two files are refused with both names in the message.
    const struct {
        std::vector<std::string> words;
        bool monochrome;
        const char* raceFile;
        const char* problem;
    } cases[] = {
        {{}, false, "", ""},
        {{"  mono"}, true, "", ""},
        {{"RACE.HVX"}, false, "RACE.HVX", ""},
        {{"Mono", "races/SPRING.HVX"}, true, "races/SPRING.HVX", ""},
        {{"RACE.HVX", "MONO"}, true, "RACE.HVX", ""},
        {{"MONO "}, false, "MONO ", ""},  // a blank after it: not the word, so a file
        {{"", "  "}, false, "", ""},
        {{"A.HVX", "B.HVX"}, false, "A.HVX", "one race file at a time, not both A.HVX and B.HVX"},
        {{"--tabel", "RACE.HVX"},
         false,
         "",
         "--tabel is no option here (halvex --help lists them; ./--tabel names a file)"},
    };
    for (const auto& c : cases) {
        StartWords start;
        const std::string problem = readStartWords(c.words, start);
        // The first row has no words, and back() on an empty vector is undefined, so the trace
        // asks first.
        SCOPED_TRACE(testing::Message() << c.words.size() << " words, " << (c.words.empty() ? "" : c.words.back()));
        EXPECT_EQ(problem, c.problem);
        // An empty text means that the words were understood. With a problem the contents of start
        // are not checked, so the other columns of those two rows promise nothing about it.
        if (problem.empty()) {
            EXPECT_EQ(start.monochrome, c.monochrome);
            EXPECT_EQ(start.raceFile, c.raceFile);
        }
    }
}

TEST_F(MainLoop, StartsAtTheMainMenuWithHintAndStatusLine) {
    // This makes 36907.25 seconds since midnight. The status line shows whole seconds, so the
    // quarter is dropped and 10:15:07 appears.
    keyboard.setClock(10 * 3600 + 15 * 60 + 7.25);
    EXPECT_FALSE(runWhole());
    // The first picture gives the characters and the second a letter for the colours of each cell,
    // which the list at the end turns into foreground/background. The bar (h) is on the first
    // item, and the hint in the last row has the same colours. The shadow (d) lies two columns to
    // the right of the box and one row below it.
    expectScreen(R"(
Untitled                                                                10:15:07|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                            ┌────────────────────┐                              |
                            │Clear Times         │                              |
                            │Edit Race Info      │░░                            |
                            │Edit Competitor Info│░░                            |
                            │Calculate Results   │░░                            |
                            │Countdown Menu      │░░                            |
                            │File Menu           │░░                            |
                            │Options             │░░                            |
                            │About               │░░                            |
                            │Quit Program        │░░                            |
                            └────────────────────┘░░                            |
                              ░░░░░░░░░░░░░░░░░░░░░░                            |
                                                                                |
                                                                                |
                    Press <Alt> + <Enter> to run full screen                    |
                                                                                |
                                                                                |
                          Clear race details/times                              |
)",
                 R"(
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwssssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswhhhhhhhhhhhhhhhhhhhhwssssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
sssssssssssssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssddddddddddddddddddddddssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh|
)",
                 {{'d', "0/1"}, {'h', "15/13"}, {'s', "15/1"}, {'w', "15/3"}});
}

TEST_F(MainLoop, StartUpForgetsWhatAnEarlierRaceLeft) {
    // Each value set here differs from what a fresh start gives, so a global that startUp forgets
    // to reset fails its own check below. The values are set directly, without a run, and startUp
    // is called alone so that no menu or key can change them afterwards.
    raceName = "Old race";
    raceFileName = "OLD";
    dataPath = "d:\\races\\";
    startTime = 50000;
    competitors[3].helm = "Ann";
    competitors[3].finishTime = 45000;
    handicapTable[5].className = "Laser";
    handicapTable[5].handicapNumber = 1100;
    order[1] = 7;
    mainSelection = 4;
    startUp("");
    EXPECT_EQ(raceName, "");
    EXPECT_EQ(raceFileName, "");
    EXPECT_EQ(dataPath, "./");
    EXPECT_EQ(raceFileExtension, ".HVX");
    // 39600 is 11 * 3600, a start at 11:00:00, in place of the 50000 (13:53:20) left above.
    EXPECT_EQ(startTime, 39600.0f);
    EXPECT_TRUE(competitors[3].helm.blank());
    EXPECT_EQ(competitors[3].finishTime, 0);
    EXPECT_NE(handicapTable[5].className.trimmed(), "Laser");  // the class table is read afresh
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(mainSelection, 1);
}

TEST_F(MainLoop, MonoStartsMonochromeAndF1SwitchesToColour) {
    // This call stands before F1 in the queue, so it sees the first menu still in monochrome: the
    // bar black on grey (0/7) and the hint's row grey on black (7/0). The checks after the run see
    // the same bar once F1 has redrawn it in colour.
    keyboard.call([] {
        EXPECT_NE(monochromeScheme, 0);
        EXPECT_TRUE(spanHasColours(9, 30, 49, "0/7"));
        EXPECT_TRUE(spanHasColours(22, 1, 80, "7/0"));
    });
    keyboard.key(keyCodes.f1);
    EXPECT_FALSE(runWhole("  mono"));
    EXPECT_EQ(monochromeScheme, 0);
    EXPECT_TRUE(spanHasColours(9, 30, 49, "15/13"));
}

TEST_F(MainLoop, EscapeOpensQuitAndEscapeThereReturns) {
    keyboard.key(keyCodes.escape);
    keyboard.call([] {
        EXPECT_EQ(rowText(12, 34, 45), "Confirm Quit");
        EXPECT_EQ(rowText(13, 34, 45), "Cancel      ");
        // The Quit menu opens with its bar on Confirm Quit. The tests below rely on this: Escape
        // and then Enter is all they need to choose it.
        EXPECT_TRUE(spanHasColours(12, 34, 45, "15/13"));
    });
    keyboard.key(keyCodes.escape);
    EXPECT_FALSE(runWhole());
    EXPECT_EQ(rowText(17, 30, 49), "Quit Program        ");
    EXPECT_TRUE(spanHasColours(17, 30, 49, "15/13"));  // the bar stays on the item chosen
}

TEST_F(MainLoop, ConfirmQuitEndsTheProgramGreyOnBlack) {
    // The race is still empty here, so there is nothing to lose and Enter quits at once, with no
    // question in between.
    keyboard.keys({keyCodes.escape, keyCodes.enter});
    EXPECT_TRUE(runWhole());
    // Row 1 held the status line and row 12 a part of the menu. Blanks in the one and 7/0 right
    // across the other show that the screen was cleared and not just left as it was.
    EXPECT_EQ(rowText(1), std::string(80, ' '));
    EXPECT_TRUE(spanHasColours(12, 1, 80, "7/0"));
}

TEST_F(MainLoop, ConfirmQuitWithUnsavedChangesAsksFirst) {
    // The entry is made by a queued call, once the program is running. Made before the run it
    // would be lost, because start-up empties the race.
    keyboard.call([] { competitors[1].helm = "Ann Lee"; });
    keyboard.keys({keyCodes.escape, keyCodes.enter});
    // No answer is queued, so the run stops with the question still open, and the picture below
    // can be taken after it.
    EXPECT_FALSE(runWhole());
    // The line with ^ is not a row of the screen: it marks the cursor's column in the row above
    // it, here just behind <Y/N>.
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                         ┌ Quit Program ─────────────┐                          |
                         │                           │                          |
                         │ The race has changes that │░░                        |
                         │ are not saved in a file.  │░░                        |
                         │ Quit anyway? <Y/N>        │░░                        |
                                             ^
                         │                           │░░                        |
                         └───────────────────────────┘░░                        |
                           ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                        |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                  Exit program                                  |
)");
}

TEST_F(MainLoop, QuitAnswersAndWhatCountsAsSaved) {
    // What decides is whether the race in memory differs from the one last saved or loaded, or
    // from an empty race if there was neither. Typing alone is not a change: a helm entered and
    // removed again brings no question. Of the answers tried, Y in either case quits, while N,
    // Escape and Enter all go back to the menu.
    const struct {
        const char* name;
        std::function<void()> race;
        const char* answer;  // nullptr: no question comes
        bool quits;
    } cases[] = {
        {"an empty race", [] {}, nullptr, true},
        {"a new entry, Y", [] { competitors[1].helm = "Ann Lee"; }, "Y", true},
        {"a new entry, y", [] { competitors[1].helm = "Ann Lee"; }, "y", true},
        {"a new entry, N", [] { competitors[1].helm = "Ann Lee"; }, "N", false},
        {"a new entry, Escape", [] { competitors[1].helm = "Ann Lee"; }, "\x1b", false},
        {"a new entry, Enter", [] { competitors[1].helm = "Ann Lee"; }, "\r", false},
        {"a race name only", [] { raceName = "Club Champs"; }, "n", false},
        {"saved",
         [this] {
             competitors[1].helm = "Ann Lee";
             // ASSERT_TRUE returns from the function it stands in, which must return void. Here
             // that is the lambda, so a failed save ends this step and the rest of the script
             // still runs.
             ASSERT_TRUE(saveRace(tempFolder() + "/ANN.HVX"));
         },
         nullptr, true},
        {"saved, with a finish waiting on the finish line",
         [this] {
             competitors[1].helm = "Ann Lee";
             ASSERT_TRUE(saveRace(tempFolder() + "/ANN.HVX"));
             // The finish (11:56:40) is added after the save and belongs to no competitor yet, but
             // it still counts as unsaved: quitting now would lose it.
             waitingFinishes = {43000};
         },
         "n", false},
        {"changed after the save",
         [this] {
             competitors[1].helm = "Ann Lee";
             ASSERT_TRUE(saveRace(tempFolder() + "/ANN.HVX"));
             competitors[1].finishTime = 43000;
         },
         "n", false},
        {"exported, not saved",
         [this] {
             // An export leaves the race itself in no race file, so the question must still come
             // although a file was written.
             competitors[1].helm = "Ann Lee";
             competitors[1].handicap = 1100;
             ASSERT_TRUE(exportCsv(tempFolder() + "/ANN.ASC"));
         },
         "n", false},
        {"loaded",
         [this] {
             competitors[1].helm = "Ann Lee";
             ASSERT_TRUE(saveRace(tempFolder() + "/ANN.HVX"));
             // The helm is changed after the save so that the load has something to undo. The race
             // then matches its file again, and no question comes.
             competitors[1].helm = "Bob Hay";
             // loadRace finds its file from these globals, so the folder needs its closing slash
             // and the name goes without .HVX.
             dataPath = tempFolder() + "/";
             raceFileName = "ANN";
             ASSERT_TRUE(loadRace());
         },
         nullptr, true},
        {"emptied again after changes",
         [] {
             competitors[1].helm = "Ann Lee";
             competitors[1].helm = "";
         },
         nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest sets the fixture up once for the whole test. Each case calls SetUp itself, or
        // it would start with the race, keys and screen of the case before.
        SetUp();
        keyboard.call(c.race);
        keyboard.keys({keyCodes.escape, keyCodes.enter});
        if (c.answer != nullptr) {
            keyboard.call([] { EXPECT_EQ(rowText(13, 26, 54), "│ Quit anyway? <Y/N>        │"); });
            keyboard.key(c.answer);
        }
        // Back at the main menu the program waits for a key.
        keyboard.call([] { EXPECT_EQ(rowText(17, 30, 49), "Quit Program        "); });
        // In the cases that quit, the program ends before it reaches the queued check above. In
        // the others that check finds the main menu again, the script is then used up, and the run
        // gives false.
        EXPECT_EQ(runWhole(), c.quits);
    }
}

// A race file named at start is loaded once the recovery file has been
// offered, as Load Race loads it: the question about a race brought back,
// the boxes of a file that cannot be loaded, and its folder and name as
// the current file's.
TEST_F(MainLoop, ARaceFileNamedAtStartIsLoadedAfterTheRecoveryOffer) {
    const std::string spring = sourceFileBytes("tests/files/fixtures/spring.hvx");
    // clang-format off
    const struct {
        // Keys are pressed one after another, and the text in shown is looked for just before the
        // last of them. In "recovered, then loaded over" the first y accepts the recovered race,
        // then "Load anyway? <Y/N>" must be on the screen, and the second y answers it.
        const char* name;
        const char* path;        // in the test's folder
        bool leftBehind;         // a recovery file is offered first
        std::vector<std::string> keys;
        const char* shown;       // what a box says before its key, if any
        const char* raceName;
        // The name stays as it was typed, less its folder and ending: "races/spring" finds
        // SPRING.HVX but leaves "spring" here and in the status line.
        const char* raceFileName;
        bool inFolder;           // the data path is the test's folder
        const char* statusLine;  // its first ten columns
    } cases[] = {
        {"found", "races/SPRING.HVX", false, {}, nullptr, "Spring & <Open> Cup", "SPRING", true, "SPRING    "},
        {"named in small letters without .HVX", "races/spring", false, {}, nullptr, "Spring & <Open> Cup", "spring",
         true, "spring    "},
        {"missing", "races/MISSING.HVX", false, {"x"}, "This file does not exist.", "", "", false, "Untitled  "},
        {"not a race file", "races/NOTES.HVX", false, {"x"}, "This is not a results file", "", "", false,
         "Untitled  "},
        {"a bad file name", "races/a:b.HVX", false, {"x"}, "Invalid file name", "", "", false, "Untitled  "},
        // The trap tells of it, and the File menu follows, as after any
        // abandoned load.
        {"cut short", "races/CUT.HVX", false, {"x", "\x1b"}, "Export Results HTML", "", "", false, "Untitled  "},
        {"recovery declined", "races/SPRING.HVX", true, {"n"}, nullptr, "Spring & <Open> Cup", "SPRING", true,
         "SPRING    "},
        {"recovered, then loaded over", "races/SPRING.HVX", true, {"y", "y"}, "Load anyway? <Y/N>",
         "Spring & <Open> Cup", "SPRING", true, "SPRING    "},
        {"recovered, and kept", "races/SPRING.HVX", true, {"y", "n"}, "Load anyway? <Y/N>", "Left behind", "SAVED1",
         false, "SAVED1    "},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        removeRecoveryFile();                                  // lets go of what the case before held there
        std::filesystem::remove_all(tempFolder() + "/state");  // the case before kept its race there
        const std::string races = tempFolder() + "/races";
        std::filesystem::create_directories(races);
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before the program reads them. Binary mode keeps the bytes as they are.
        std::ofstream(races + "/SPRING.HVX", std::ios::binary) << spring;
        std::ofstream(races + "/NOTES.HVX", std::ios::binary) << "notes\r\n";
        // Half of a good file begins like a race and then ends too soon, so the load fails part of
        // the way through and not at the first look, as it does with NOTES.HVX.
        std::ofstream(races + "/CUT.HVX", std::ios::binary) << spring.substr(0, spring.size() / 2);
        if (c.leftBehind) {
            const std::string state = tempFolder() + "/state/halvex";
            ASSERT_EQ(makeFolder(state), 0);
            // The recovery file is made from the globals: the race is filled in here, and
            // raceFileText gives it in the form of a race file.
            raceName = "Left behind";
            competitors[1].helm = "Ann";
            std::ofstream(state + "/rec-0ld1.HVX", std::ios::binary) << raceFileText();
            // The file beside the race holds the name the race had. After a recovery it comes back
            // as raceFileName, so the status line shows SAVED1 and not rec-0ld1.
            std::ofstream(state + "/rec-0ld1.name", std::ios::binary) << "SAVED1\n";
            // Memory is emptied again, so "Left behind" can come back only through the recovery
            // file.
            resetRaceData();
        }
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            if (c.shown != nullptr && k + 1 == c.keys.size()) {
                // The call keeps a reference to c, which is sound because the run that carries it
                // out is in this same turn of the loop.
                keyboard.call([&c] { EXPECT_NE(screenDump().find(c.shown), std::string::npos) << screenDump(); });
            }
            keyboard.wait(1.0);  // the clock ticks while a box waits
            keyboard.key(c.keys[k]);
        }
        keyboard.call([] { EXPECT_EQ(rowText(17, 30, 49), "Quit Program        "); });  // the main menu
        EXPECT_FALSE(run([&] { runProgram("", tempFolder() + "/" + c.path); }));
        EXPECT_EQ(raceName, c.raceName);
        EXPECT_EQ(raceFileName, c.raceFileName);
        // A file that was not loaded does not move the data path either. This holds for
        // "recovered, and kept" too: the race stays SAVED1 and does not take on the folder of the
        // file that was turned down.
        EXPECT_EQ(dataPath, c.inFolder ? races + "/" : defaultDataPath);
        EXPECT_EQ(rowText(1, 1, 10), c.statusLine);
        // Nothing is kept of a race that came from its file, or of none:
        // only the race brought back stays in the recovery file.
        EXPECT_EQ(std::filesystem::exists(recoveryFilePath()), c.leftBehind && c.keys.front() == "y");
    }
}

TEST_F(MainLoop, AboutShowsNameAndVersionAndAnyKeyCloses) {
    // The bar starts on the first item in row 9, so seven steps down bring it to About in row 16.
    for (int i = 0; i < 7; ++i) keyboard.key(keyCodes.down);
    keyboard.key(keyCodes.enter);
    // The box is on the screen only until the next key, so it has to be compared from within the
    // queue and not after the run.
    keyboard.call([] {
        expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                            ┌────────────────────┐                              |
                         ┌ About ───────────────────┐                           |
                         │                          │                           |
                         │ Halvex                   │░░                         |
                         │ Version 1.14a            │░░                         |
                         │ (c) 2026 the Halvex team │░░                         |
                         │ https://halvex.test/     │░░                         |
                                               ^
                         │                          │░░                         |
                         └──────────────────────────┘░░                         |
                           ░░░░░░░░░░░░░░░░░░░░░░░░░░░░                         |
                            └────────────────────┘░░                            |
                              ░░░░░░░░░░░░░░░░░░░░░░                            |
                                                                                |
                                                                                |
                    Press <Alt> + <Enter> to run full screen                    |
                                                                                |
                                                                                |
                               About this program                               |
)");
    });
    keyboard.wait(1.0);  // the clock keeps running while the box waits
    keyboard.call([] { EXPECT_EQ(rowText(1, 73, 80), "11:00:01"); });
    keyboard.key(keyCodes.f10);
    EXPECT_FALSE(runWhole());
    EXPECT_TRUE(spanHasColours(16, 30, 49, "15/13"));  // back on the main menu, bar on About
    EXPECT_EQ(rowText(22, 21, 60), "Press <Alt> + <Enter> to run full screen");
}

TEST_F(MainLoop, RestartPutsTheBarBackOnTheFirstItem) {
    // The bar is now on the third item, in row 11. Row 9 in the bar's colours after the run
    // therefore shows that the restart moved it back.
    keyboard.keys({keyCodes.down, keyCodes.down});
    keyboard.key("x");
    // Calling the trap from the queue stands in for a failure while the main menu waits for a key.
    keyboard.call([] { errorTrap(55); });  // an unlisted failure abandons the screen
    keyboard.key("z");                     // its box waits for a key
    EXPECT_FALSE(runWhole());
    EXPECT_TRUE(spanHasColours(9, 30, 49, "15/13"));
    EXPECT_EQ(mainSelection, 1);
    EXPECT_EQ(errorFlag, 0);
}

TEST_F(MainLoop, RestartAfterAShortFileClearsTheFileMenuRequest) {
    keyboard.key(keyCodes.down);
    keyboard.key("x");
    // Unlike the 55 in the test above, 62 brings up the File menu once its box has been answered.
    keyboard.call([] { errorTrap(62); });
    keyboard.key("y");  // the trap's box waits for a key
    keyboard.call([] {
        // The request is spent by the time the File menu is open. Were it still set, it could
        // bring the menu up again after a later restart that has nothing to do with a file.
        EXPECT_EQ(reopenFileMenu, 0);
        EXPECT_NE(screenDump().find("Load Race"), std::string::npos) << screenDump();  // the File menu
    });
    keyboard.key(keyCodes.escape);
    EXPECT_FALSE(runWhole());
    // The bar had been moved to the second item before the failure, so 1 comes from the restart
    // and not from the menu's starting place.
    EXPECT_EQ(mainSelection, 1);
}

TEST_F(MainLoop, ClockTickPutsCursorColoursAndVisibilityBack) {
    // The fraction is cut off and not rounded: 9.9 seconds must show as 09.
    keyboard.setClock(13 * 3600 + 5 * 60 + 9.9);
    // The cursor stays shown or hidden as the screen has it, whatever the
    // flag: a question after a menu (flag off) keeps its cursor, a button
    // in a form (flag on) stays without one.
    const struct {
        Flag flag;
        bool shown;
    } cases[] = {{flagTrue, true}, {flagFalse, false}, {flagFalse, true}, {flagTrue, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", shown " << c.shown);
        setColours(normalForeground, screenBackground);
        clearScreen();
        // Yellow on green differs from the clock's own 15/1, so colours that the tick failed to
        // put back would show up in the last check.
        setColours(14, 2);
        cursorVisible = c.flag;
        moveCursor(10, 20, c.shown);
        clockTick();
        EXPECT_EQ(rowText(1, 73, 80), "13:05:09");
        EXPECT_TRUE(spanHasColours(1, 73, 80, "15/1"));
        EXPECT_EQ(cursorRow(), 10);
        EXPECT_EQ(cursorColumn(), 20);
        EXPECT_EQ(screen.cursorShown, c.shown);
        // The current colours can be seen only in what is written next. The x also proves the
        // position, since it has to land in row 10, column 20, where the cursor stood before the
        // tick.
        putText("x");
        EXPECT_EQ(coloursAt(10, 20), "14/2");
    }
}

}  // namespace
}  // namespace halvex
