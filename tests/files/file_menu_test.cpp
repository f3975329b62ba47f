// The File menu, the file-name dialog and the directory listing.
#include "files/file_menu.h"

#include "files/files_test_support.h"
#include "platform/directory.h"
#include "program/main_loop.h"
#include "ui/fields.h"
#include "ui/menu.h"

namespace halvex {
namespace {

class FileMenu : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        loadMenu(fileMenuTable);
        competitors[1].helm = "Ann";
        competitors[1].handicap = 1100;
    }
    void choose(int item) {
        for (int i = 1; i < item; ++i) keyboard.key(keyCodes.down);
        keyboard.key(keyCodes.enter);
    }
};

TEST_F(FileMenu, TheDialogShowsNameAndPath) {
    dataPath = "./";
    raceFileName = "SUMMER1";
    keyboard.setClock(11 * 3600);
    EXPECT_FALSE(run([] { askFileName("Save File"); }));
    EXPECT_EQ(screenDump(), R"(
                                                                        11:00:00|
                                                                                |
                                                                                |
                       FILE NAME                                                |
                       To Cancel Press Escape                                   |
                                                                                |
                                                                                |
                       ┌ Save File ────────────────────────────┐                |
                       │                                       │                |
                       │ File Name: SUMMER1                    │░░              |
                       │ Path     : ./                         │░░              |
                       │            Save File                  │░░              |
                       │                                       │░░              |
                       └───────────────────────────────────────┘░░              |
                         ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░              |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
cursor at row 10, column 44, shown
)");
}

TEST_F(FileMenu, EnterInTheNameFieldSavesAtOnceWithoutTypedExtension) {
    choose(2);
    keyboard.type("Race.Hvx");
    keyboard.key(keyCodes.enter);
    EXPECT_TRUE(run(runFileMenu));  // a completed save goes back to the main menu
    EXPECT_EQ(raceFileName, "Race");
    EXPECT_EQ(dataBytes("Race.HVX").substr(0, 23), "HVX RESULTS FILE (v1.3)");
}

TEST_F(FileMenu, SavingOverAFileAsksFirst) {
    const struct {
        const char* answer;
        bool replaced;
    } cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        writeData("race.hvx", "old");
        raceFileName = "RACE";
        choose(2);
        keyboard.key(keyCodes.enter);
        keyboard.call([this] { EXPECT_TRUE(screenShows("Overwrite <Y/N>")) << screenDump(); });
        keyboard.key(c.answer);
        if (!c.replaced) keyboard.call([this] { EXPECT_TRUE(screenShows("Load Race")) << screenDump(); });
        EXPECT_EQ(run(runFileMenu), c.replaced);
        EXPECT_EQ(dataBytes("race.hvx") == "old", !c.replaced);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempFolder()), {}), 1);
    }
}

TEST_F(FileMenu, EscapeInThePathFieldKeepsTheNewPathAndCancels) {
    raceFileName = "RACE";
    choose(2);
    keyboard.key(keyCodes.down);
    for (int i = 0; i < 26; ++i) keyboard.key(keyCodes.backspace);
    keyboard.type("/tmp");
    keyboard.key(keyCodes.escape);
    keyboard.call([this] { EXPECT_TRUE(screenShows("Export Results HTML")) << screenDump(); });
    EXPECT_FALSE(run(runFileMenu));
    EXPECT_EQ(dataPath, "/tmp/");
    EXPECT_FALSE(std::filesystem::exists("/tmp/RACE.HVX"));
}

TEST_F(FileMenu, ANameADosDiskCouldNotHoldIsRefused) {
    raceFileName = "a:b";
    choose(2);
    keyboard.key(keyCodes.enter);
    keyboard.call([this] { EXPECT_TRUE(screenShows("Invalid file name")) << screenDump(); });
    keyboard.key("x");
    keyboard.call([this] { EXPECT_TRUE(screenShows("Overwrite <Y/N>")) << screenDump(); });
    keyboard.key("y");
    keyboard.call([this] { EXPECT_TRUE(screenShows("Invalid file name")) << screenDump(); });
    keyboard.key("x");
    keyboard.call([this] { EXPECT_TRUE(screenShows("Export Results HTML")) << screenDump(); });
    EXPECT_FALSE(run(runFileMenu));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempFolder()), {}), 0);
}

TEST_F(FileMenu, ALoadThatFailsKeepsTheRaceFileName) {
    const struct {
        const char* name;
        const char* bytes;  // nullptr: no such file
        const char* keyAfterName;
        const char* outcome;
    } cases[] = {
        {"MISSING", nullptr, "x", "returned"},
        {"FOREIGN", "not a race\r\n", "x", "returned"},
        {"SHORT", "HVX RESULTS FILE (v1.3)\r\n4 9\r\nCut\r\n", "x", "restarted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes != nullptr) writeData(std::string(c.name) + ".HVX", c.bytes);
        raceFileName = "MINE";
        choose(1);
        for (int i = 0; i < 8; ++i) keyboard.key(keyCodes.backspace);
        keyboard.type(c.name);
        keyboard.key(keyCodes.enter);
        keyboard.key(c.keyAfterName);
        keyboard.key(keyCodes.escape);
        EXPECT_EQ(outcome(runFileMenu), c.outcome);
        EXPECT_EQ(raceFileName, "MINE");
        EXPECT_EQ(competitors[1].helm.str(), "Ann                 ");
    }
    // Escape from the dialog loads nothing and names nothing either.
    raceFileName = "MINE";
    choose(1);
    keyboard.type("X");
    keyboard.key(keyCodes.escape);
    keyboard.key(keyCodes.escape);
    EXPECT_TRUE(run(runFileMenu));
    EXPECT_EQ(raceFileName, "MINE");
}

TEST_F(FileMenu, DirectoryListsRaceFilesInAnyLetterCase) {
    for (const char* name : {"RACE.HVX", "old.hvx", "Spring.Hvx", "notes.txt"}) writeData(name, "x");
    clearScreen();
    listDirectory(dataPath, ".HVX");
    const std::string listed = std::filesystem::canonical(tempFolder()).string();
    EXPECT_EQ(rowText(1), listed + std::string(80 - listed.size(), ' '));
    EXPECT_EQ(rowText(2, 1, 52), "RACE    .HVX      Spring  .Hvx      old     .hvx    ");
    EXPECT_NE(rowText(3).find(" Bytes free"), std::string::npos);
    EXPECT_EQ(errorFlag, 0);
}

TEST_F(FileMenu, NamesLongerThanTheirCellAreCutAndTheColumnsHold) {
    for (const char* name : {"RACE.HVX", "Autumn-Series.HVX", "Spring-Series1.hvx", "Summer-Regatta-2024.hvx",
                             "Winter.hvx"}) {
        writeData(name, "x");
    }
    clearScreen();
    listDirectory(dataPath, ".HVX");
    // Thirteen letters fill a cell but for its last blank; more are cut.
    EXPECT_EQ(rowText(2), "Autumn-Series.HVX RACE    .HVX      Spring-Serie~.hvx Summer-Regat~.hvx         ");
    EXPECT_EQ(rowText(3), "Winter  .hvx                                                                    ");
    EXPECT_NE(rowText(4).find(" Bytes free"), std::string::npos);
}

TEST_F(FileMenu, APathThatIsNotThereIsToldOnceAndOneKeyGoesBack) {
    choose(5);
    for (int i = 0; i < 20; ++i) keyboard.key(keyCodes.backspace);
    keyboard.type("/no/such/folder");
    keyboard.key(keyCodes.enter);
    keyboard.call([] {
        expectScreen(R"(
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                             ┌ Invalid Path ─────┐                              |
                             │                   │                              |
                             │ Invalid path      │░░                            |
                             │ Press any key     │░░                            |
                                            ^
                             │                   │░░                            |
                             └───────────────────┘░░                            |
                               ░░░░░░░░░░░░░░░░░░░░░                            |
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
    });
    keyboard.key("x");
    keyboard.call([this] { EXPECT_TRUE(screenShows("Export Results HTML")) << screenDump(); });
    EXPECT_FALSE(run(runFileMenu));
}

// The box of each file step is on the screen before the step begins: at
// the moment it is shown, the file is not yet written (or the race not yet
// read).
TEST_F(FileMenu, EachFileStepsBoxIsShownBeforeTheStep) {
    writeData("SPRING.HVX", fixture("spring.hvx"));
    startTime = 39600;
    competitors[1].finishTime = 41000;
    const struct {
        const char* box;
        int item;
        const char* name;
        std::function<bool()> done;
    } cases[] = {
        {"Loading Race File...", 1, "SPRING", [] { return raceName == "Spring & <Open> Cup"; }},
        {"Saving Race File...", 2, "COPY", [] { return std::filesystem::exists(dataPath + "COPY.HVX"); }},
        {"Exporting HTML...", 3, "PAGE", [] { return std::filesystem::exists(dataPath + "PAGE.htm"); }},
        {"Exporting Race...", 4, "LIST", [] { return std::filesystem::exists(dataPath + "LIST.ASC"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        raceFileName = c.name;
        bool shown = false;
        bool doneWhenShown = false;
        keyboard.whenPresented = [&] {
            if (shown || !screenShows(c.box)) return;
            shown = true;
            doneWhenShown = c.done();
        };
        choose(c.item);
        keyboard.key(keyCodes.enter);
        run(runFileMenu);
        keyboard.whenPresented = nullptr;
        EXPECT_TRUE(shown);
        EXPECT_FALSE(doneWhenShown);
        EXPECT_TRUE(c.done());
    }
}

TEST_F(FileMenu, ADirectoryWithoutRaceFilesSaysSo) {
    choose(5);
    for (int i = 0; i < 20; ++i) keyboard.key(keyCodes.backspace);
    keyboard.type("/proc");
    keyboard.key(keyCodes.enter);
    keyboard.call([this] { EXPECT_TRUE(screenShows("No sailing results files could be found.")) << screenDump(); });
    keyboard.key("x");
    keyboard.call([this] { EXPECT_TRUE(screenShows("Export Results HTML")) << screenDump(); });
    EXPECT_FALSE(run(runFileMenu));
    EXPECT_EQ(dataPath, "/proc/");
}

}  // namespace
}  // namespace halvex
