// The File menu, the file-name dialog and the directory listing.
#include "files/file_menu.h"

#include "files/files_test_support.h"
#include "files/race_file.h"
#include "platform/directory.h"
#include "platform/program_files.h"
#include "program/main_loop.h"
#include "ui/fields.h"
#include "ui/menu.h"

namespace halvex {
namespace {

// Keys and checks are queued on the keyboard first and played back while `run` drives the screen
// code, so a test reads as a script followed by its outcome. `run` gives true when the menu was
// left, and false when the script ended with a screen still waiting for a key. A check queued with
// `keyboard.call` looks at the screen at that point of the script.
class FileMenu : public FilesTest {
protected:
    // A path typed in a dialog is taken from the folder the program runs
    // in: here the test's own folder, so that a typed path reaches nothing
    // outside it, however long the system's temporary folder's name.
    void SetUp() override {
        FilesTest::SetUp();
        // Read before the folder changes. The current folder belongs to the whole process, so a
        // test that did not put it back would hand it on to the tests after it.
        startedIn = std::filesystem::current_path();
        std::filesystem::current_path(tempFolder());
        loadMenu(fileMenuTable);
        // Ann's race is in memory but in no file, so every test starts with unsaved changes, and a
        // load asks about them unless the test saves or clears the race first.
        competitors[1].helm = "Ann";
        competitors[1].handicap = 1100;
    }
    void TearDown() override {
        // The process steps out of the test's folder before the base class tears down; some
        // systems refuse to remove a folder that is still a process's current one.
        std::filesystem::current_path(startedIn);
        FilesTest::TearDown();
    }
    // Items count from 1 and the bar is taken to start on the first: `choose(3)` queues two downs
    // and Enter. The tests use 1 to load, 2 to save, 3 for HTML, 4 for the race export and 5 for
    // the directory. It only queues keys, so it must come before `run`.
    void choose(int item) {
        for (int i = 1; i < item; ++i) keyboard.key(keyCodes.down);
        keyboard.key(keyCodes.enter);
    }
    // A folder of the test's own, empty.
    std::string newFolder(const std::string& name) {
        // Makes one level only, so the parent must exist. A folder already there is no error, and
        // it would keep its files.
        std::filesystem::create_directory(tempFolder() + "/" + name);
        return tempFolder() + "/" + name;
    }

private:
    std::filesystem::path startedIn;
};

TEST_F(FileMenu, TheDialogShowsNameAndPath) {
    // A fixed path, because the temporary folder's name differs between machines and would change
    // the picture below.
    dataPath = "./";
    raceFileName = "SUMMER1";
    // The clock counts seconds from midnight: 11 * 3600 is 39600, shown as 11:00:00 in the top
    // row.
    keyboard.setClock(11 * 3600);
    // No key is queued, so the dialog is still open when the script ends and can be compared.
    // SUMMER1 fills columns 37 to 43, which puts the cursor at column 44, ready to add to the
    // name.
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
    // The typed extension is dropped and the program's own put on, while the name keeps its letter
    // case: Race.Hvx becomes the name Race and the file Race.HVX.
    keyboard.type("Race.Hvx");
    keyboard.key(keyCodes.enter);
    EXPECT_TRUE(run(runFileMenu));  // a completed save goes back to the main menu
    EXPECT_EQ(raceFileName, "Race");
    // Only the 23 characters of the heading are compared, enough to show that a race file was
    // written.
    EXPECT_EQ(dataBytes("Race.HVX").substr(0, 23), "HVX RESULTS FILE (v1.3)");
}

TEST_F(FileMenu, SavingOverAFileAsksFirst) {
    // Only y in either case replaces the file. An unrelated key such as x counts as no, so a slip
    // cannot cost the old race.
    const struct {
        const char* answer;
        bool replaced;
    } cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The file on disk is in small letters and the race name in capitals: the question must
        // come although the two names differ in case. Writing it again also undoes the replacement
        // made by the case before.
        writeData("race.hvx", "old");
        raceFileName = "RACE";
        choose(2);
        keyboard.key(keyCodes.enter);
        keyboard.call([this] { EXPECT_TRUE(screenShows("Overwrite <Y/N>")) << screenDump(); });
        keyboard.key(c.answer);
        // Queued only for a refusal, which brings the menu back. After a yes the menu is left and
        // there would be nothing to look at.
        if (!c.replaced) keyboard.call([this] { EXPECT_TRUE(screenShows("Load Race")) << screenDump(); });
        EXPECT_EQ(run(runFileMenu), c.replaced);
        EXPECT_EQ(dataBytes("race.hvx") == "old", !c.replaced);
        // One entry means that RACE.HVX did not appear beside race.hvx and that no working file
        // stayed behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempFolder()), {}), 1);
    }
}

TEST_F(FileMenu, EscapeInThePathFieldKeepsTheNewPathAndCancels) {
    const std::string typed = newFolder("new");
    raceFileName = "RACE";
    choose(2);
    // The dialog opens in the name field; one down moves to the path.
    keyboard.key(keyCodes.down);
    // The old path must go completely, or the typed name would be joined to what is left of it and
    // mean another folder.
    for (int i = 0; i < 26; ++i) keyboard.key(keyCodes.backspace);
    keyboard.type("new");
    keyboard.key(keyCodes.escape);
    keyboard.call([this] { EXPECT_TRUE(screenShows("Export Results HTML")) << screenDump(); });
    EXPECT_FALSE(run(runFileMenu));
    EXPECT_EQ(dataPath, pathIn("new", ""));
    // Neither the new folder nor the old one may hold a race file: Escape keeps the path but saves
    // nothing.
    EXPECT_TRUE(std::filesystem::is_empty(typed));
    EXPECT_FALSE(std::filesystem::exists(tempFolder() + "/RACE.HVX"));
}

TEST_F(FileMenu, ANameADosDiskCouldNotHoldIsRefused) {
    // DOS keeps the colon for drive letters. The refusal is met twice, before the overwrite
    // question and again after the yes, and each box takes a key of its own.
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
    // The three failures differ in how far the load gets: no file, a file with a foreign first
    // line, and one with the right heading that ends too early. The last goes through a restart
    // instead of a plain return, yet the name and the race must survive it as well.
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
        // The field starts with MINE, and more backspaces than letters do no harm. Without them
        // the typed name would be added to the old one.
        for (int i = 0; i < 8; ++i) keyboard.key(keyCodes.backspace);
        keyboard.type(c.name);
        keyboard.key(keyCodes.enter);
        keyboard.key("y");  // load over the race in memory, which no file holds
        keyboard.key(c.keyAfterName);
        keyboard.key(keyCodes.escape);
        EXPECT_EQ(outcome(runFileMenu), c.outcome);
        EXPECT_EQ(raceFileName, "MINE");
        // The helm is a fixed-width text, so the name comes back padded with blanks.
        EXPECT_EQ(competitors[1].helm.str(), "Ann                 ");
    }
    // Escape from the dialog loads nothing and names nothing either.
    raceFileName = "MINE";
    // The X lands in the field behind MINE and is thrown away with the dialog. The first Escape
    // closes the dialog, the second leaves the menu, hence true.
    choose(1);
    keyboard.type("X");
    keyboard.key(keyCodes.escape);
    keyboard.key(keyCodes.escape);
    EXPECT_TRUE(run(runFileMenu));
    EXPECT_EQ(raceFileName, "MINE");
}

// Asked once the file is named, before anything of the race in memory
// goes, and only while some of it is in no race file.
TEST_F(FileMenu, LoadingOverUnsavedChangesAsksFirst) {
    writeData("SPRING.HVX", fixture("spring.hvx"));
    // Escape and Enter are among the refusals: neither may pass for a yes.
    const struct {
        const char* name;
        std::function<void()> race;  // what becomes of Ann's race before the load
        const char* answer;          // nullptr: no question comes
        bool loaded;
    } cases[] = {
        {"unsaved, y", [] {}, "y", true},
        {"unsaved, Y", [] {}, "Y", true},
        {"unsaved, n", [] {}, "n", false},
        {"unsaved, Escape", [] {}, "\x1b", false},
        {"unsaved, Enter", [] {}, "\r", false},
        {"saved", [] { ASSERT_TRUE(saveRace(dataPath + "ANN.HVX")); }, nullptr, true},
        {"saved, with a finish waiting on the finish line",
         [] {
             // The order matters: the finish is added after the save, so the file does not hold it
             // and the race counts as changed again.
             ASSERT_TRUE(saveRace(dataPath + "ANN.HVX"));
             waitingFinishes = {43000};
         },
         "n", false},
        {"saved, with a finish waiting, y",
         [] {
             ASSERT_TRUE(saveRace(dataPath + "ANN.HVX"));
             waitingFinishes = {43000};
         },
         "y", true},
        {"empty", [] { competitors[1] = Competitor{}; }, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that loads leaves the Spring race in memory. Boats, titles and waiting finishes
        // are all cleared, or the empty case would not be empty.
        for (Competitor& boat : competitors) boat = Competitor{};  // finish times too
        raceName = raceDate = raceOfficer = "";
        waitingFinishes.clear();
        competitors[1].helm = "Ann";
        competitors[1].handicap = 1100;
        // A failed ASSERT inside one of these functions ends only that function, not the test.
        c.race();
        // Taken after the case has changed the race, so a refused load is compared with what stood
        // there just before it, the waiting 43000 included.
        const std::string helmBefore = competitors[1].helm.str();
        const std::vector<std::int32_t> waitingBefore = waitingFinishes;
        raceFileName = "SPRING";
        choose(1);
        keyboard.key(keyCodes.enter);
        // Where no question is due, no answer is queued. One that came all the same would find the
        // script at its end, and `run` would give false where true is expected.
        if (c.answer != nullptr) {
            keyboard.call([] {
                EXPECT_EQ(rowText(4, 24, 32), "FILE NAME");  // the dialog has been answered
                // The numbers are row, first column and last column, both ends included: 26 to 38
                // are the 13 characters compared here.
                EXPECT_EQ(rowText(9, 26, 38), "┌ Load Race ─");
                EXPECT_EQ(rowText(11, 26, 54), "│ The race has changes that │");
                EXPECT_EQ(rowText(12, 26, 54), "│ are not saved in a file.  │");
                EXPECT_EQ(rowText(13, 26, 54), "│ Load anyway? <Y/N>        │");
            });
            keyboard.key(c.answer);
        }
        EXPECT_EQ(run(runFileMenu), c.loaded);  // a load leaves the File menu
        if (c.loaded) {
            EXPECT_EQ(raceName, "Spring & <Open> Cup");
            EXPECT_TRUE(waitingFinishes.empty());
        } else {
            EXPECT_EQ(competitors[1].helm.str(), helmBefore);
            EXPECT_EQ(waitingFinishes, waitingBefore);
        }
    }
    // A dialog given up asks nothing.
    competitors[1].helm = "Ann";
    choose(1);
    keyboard.key(keyCodes.escape);
    keyboard.call([this] { EXPECT_TRUE(screenShows("Export Results HTML")) << screenDump(); });
    keyboard.key(keyCodes.escape);
    EXPECT_TRUE(run(runFileMenu));
    EXPECT_EQ(competitors[1].helm.str(), "Ann                 ");
}

TEST_F(FileMenu, DirectoryListsRaceFilesInAnyLetterCase) {
    // The names are listed in the order of their character codes, capitals before small letters:
    // RACE, Spring, old. The text file is left out.
    for (const char* name : {"RACE.HVX", "old.hvx", "Spring.Hvx", "notes.txt"}) writeData(name, "x");
    clearScreen();
    listDirectory(dataPath, ".HVX");
    // The listing shows the path with links resolved, and a temporary folder may itself be reached
    // through a link.
    const std::string listed = std::filesystem::canonical(tempFolder()).string();
    EXPECT_EQ(rowText(1), listed + std::string(80 - listed.size(), ' '));
    // A cell is 18 wide: the name padded to 8, the extension of 4, then blanks. The names
    // therefore start at columns 1, 19 and 37.
    EXPECT_EQ(rowText(2, 1, 52), "RACE    .HVX      Spring  .Hvx      old     .hvx    ");
    EXPECT_NE(rowText(3).find(" Bytes free"), std::string::npos);
    EXPECT_EQ(errorFlag, 0);
}

TEST_F(FileMenu, NamesLongerThanTheirCellAreCutAndTheColumnsHold) {
    for (const char* name :
         {"RACE.HVX", "Autumn-Series.HVX", "Spring-Series1.hvx", "Summer-Regatta-2024.hvx", "Winter.hvx"}) {
        writeData(name, "x");
    }
    clearScreen();
    // Thirteen letters, the extension and one blank make the 18 of a cell. Spring-Series1 has
    // fourteen, so it keeps twelve and a ~ takes the thirteenth place.
    listDirectory(dataPath, ".HVX");
    // Thirteen letters fill a cell but for its last blank; more are cut.
    EXPECT_EQ(rowText(2), "Autumn-Series.HVX RACE    .HVX      Spring-Serie~.hvx Summer-Regat~.hvx         ");
    // Four cells take 72 of the 80 columns and a fifth does not fit, so the fifth name starts the
    // next row.
    EXPECT_EQ(rowText(3), "Winter  .hvx                                                                    ");
    EXPECT_NE(rowText(4).find(" Bytes free"), std::string::npos);
}

TEST_F(FileMenu, APathThatIsNotThereIsToldOnceAndOneKeyGoesBack) {
    choose(5);
    // No down is needed here: for the directory the path is typed straight away.
    for (int i = 0; i < 20; ++i) keyboard.key(keyCodes.backspace);
    keyboard.type("no/such/folder");
    keyboard.key(keyCodes.enter);
    keyboard.call([] {
        // The caret has a line of its own under the text it points at and is not one of the 25
        // screen rows.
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
    // A second box for the same path would still be waiting here, and the menu would not be back
    // after one key.
    keyboard.call([this] { EXPECT_TRUE(screenShows("Export Results HTML")) << screenDump(); });
    EXPECT_FALSE(run(runFileMenu));
}

// The box of each file step is on the screen before the step begins: at
// the moment it is shown, the file is not yet written (or the race not yet
// read).
TEST_F(FileMenu, EachFileStepsBoxIsShownBeforeTheStep) {
    writeData("SPRING.HVX", fixture("spring.hvx"));
    startTime = 39600;
    // The times are set before the save. Set after it, they would count as unsaved changes, and
    // the load below would stop at a question for which no key is queued.
    competitors[1].finishTime = 41000;
    // Saved, so that the load does not ask about losing it.
    ASSERT_TRUE(saveRace(dataPath + "ANN.HVX"));
    // Each `done` must be false before its step, so the steps write names of their own that no
    // earlier step has made. The load comes first, and the others write the race it brought in.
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
        // Only the first time the box is shown counts, since by a later one the step may be
        // finished. The function holds references to the locals of this pass.
        keyboard.whenPresented = [&] {
            if (shown || !screenShows(c.box)) return;
            shown = true;
            doneWhenShown = c.done();
        };
        choose(c.item);
        keyboard.key(keyCodes.enter);
        run(runFileMenu);
        // Taken off before those locals end; the next screen shown would otherwise use variables
        // that are gone.
        keyboard.whenPresented = nullptr;
        // Needed beside the next check, which would also pass if the box had never appeared.
        EXPECT_TRUE(shown);
        EXPECT_FALSE(doneWhenShown);
        EXPECT_TRUE(c.done());
    }
}

TEST_F(FileMenu, ADirectoryWithoutRaceFilesSaysSo) {
    choose(5);
    for (int i = 0; i < 20; ++i) keyboard.key(keyCodes.backspace);
    // The keys are only queued so far, so the folder is there in time for `run`.
    newFolder("empty");
    writeData("RACE.HVX", "x");  // beside the folder listed, not in it
    keyboard.type("empty");
    keyboard.key(keyCodes.enter);
    keyboard.call([this] { EXPECT_TRUE(screenShows("No sailing results files could be found.")) << screenDump(); });
    keyboard.key("x");
    keyboard.call([this] { EXPECT_TRUE(screenShows("Export Results HTML")) << screenDump(); });
    EXPECT_FALSE(run(runFileMenu));
    // The typed path stays as the data path even though the folder had nothing to list.
    EXPECT_EQ(dataPath, pathIn("empty", ""));
}

}  // namespace
}  // namespace halvex
