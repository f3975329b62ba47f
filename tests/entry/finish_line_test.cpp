// The finish line: Space notes a crossing at the second of the key, a sail
// number and Enter give the oldest waiting finish to that boat (with laps
// after "/"), the refusals on row 25, the list of two boats with one sail
// number, the question before a finish time is replaced, dropping a waiting
// finish, and the window of finishes. Space notes a crossing in every state:
// while a box waits for its answer, and while the window is too small to
// show the screen. On a race day of three fleets: boats of every fleet in
// one list with their fleets, a boat whose fleet has not started, the boats
// still racing and OCS after an X flag. In a race whose laps are counted:
// every crossing named, boats lapped, a crossing taken back with Delete,
// the shortened course and laps typed after "/".
#include "entry/finish_line.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "entry/competitors.h"
#include "support/race_day.h"
#include "support/screen_test.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Fixture for the finish line's tests. A test enters boats, queues its keys and waits on keyboard,
// and only then calls runFinishLine, which plays the queue against the real screen code. Results
// are read afterwards from the race data (competitors, waitingFinishes) and from the last screen
// drawn.
class FinishLine : public ScreenTest {
protected:
    // 11 hours of 3600 seconds. Times are whole seconds since midnight, so start + 5 reads
    // 11:00:05 on the screen.
    static constexpr std::int32_t start = 39600;  // 11:00:00, where the clock starts
    // Boats are numbered from 1, so arrays over them have boats + 1 elements and element 0 stays
    // unused.
    static constexpr int boats = 4;

    // Two boats share sail number 1234; 77 has finished already.
    static void enterBoat(int n, const char* helm, const char* sailNo, const char* boatClass) {
        // These four fields are all that is written. A finish time, laps or code left by an
        // earlier case would survive, which is why the tables call resetRaceData before they enter
        // boats again.
        competitors[n].helm = helm;
        competitors[n].sailNo = sailNo;
        competitors[n].boatClass = boatClass;
        competitors[n].handicap = 1100;
    }
    // "1234" and "1 234" count as the same sail number because blanks are ignored when a typed
    // number is matched. Boat 3 therefore makes every naming of 1234 ambiguous.
    static void enterBoats() {
        enterBoat(1, "Jane Smith", "GBR 4211", "LASER");
        enterBoat(2, "Bob Brown", "1234", "MIRROR");
        enterBoat(3, "Ann Green", "1 234", "TOPPER");
        enterBoat(4, "Sue White", "77", "LASER");
        // One second after the start, so this finish sorts above a crossing noted at +5 and a
        // replaced time can be told from a kept one.
        competitors[4].finishTime = start + 1;
    }

    // Script steps for the window's size: no key has such a text.
    static inline const std::string tooSmall = "(window too small)";
    // Compared as a whole step in play. Both texts begin with "(" and not "+", so the test for a
    // wait cannot take them for one.
    static inline const std::string largeEnough = "(window large enough)";

    // A script: "+N" lets N seconds pass, tooSmall and largeEnough change
    // the window, anything else is one key; a text given to typed() is one
    // key per character.
    void play(const std::vector<std::string>& steps) {
        // The steps are put in the queue in their order and nothing runs yet. Several calls of
        // play before one runFinishLine therefore make one continuous script, and keyboard.call
        // can be placed between them.
        for (const std::string& s : steps) {
            // The length is tested too, so that a lone "+" remains an ordinary key. A longer text
            // starting with "+" must go on with a number, since std::stod throws on anything else.
            if (s.size() > 1 && s[0] == '+') {
                // "+300" gives 300 seconds. The wait counts from the step before it, not from the
                // start of the script.
                keyboard.wait(std::stod(s.substr(1)));
            } else if (s == tooSmall) {
                keyboard.windowTooSmall();
            } else if (s == largeEnough) {
                keyboard.windowLargeEnough();
            } else {
                keyboard.key(s);
            }
        }
    }
    // Needed because play treats each element as one key: "77" must become "7", "7". Handed over
    // whole, it would be a single key with the name "77".
    static std::vector<std::string> typed(const std::string& text) {
        std::vector<std::string> keys;
        // The arguments (1, c) build a string of one character c.
        for (char c : text) keys.emplace_back(1, c);
        return keys;
    }
    // Lets a script mix lists of named keys with typed texts: join({{"+5", space}, typed("77"),
    // {enter}}) gives "+5", Space, "7", "7", Enter as one flat list.
    static std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // The finish times as one array, so that a single comparison also shows a time given to the
    // wrong boat.
    static std::array<std::int32_t, boats + 1> finishTimes() {
        // The braces set all elements to 0. Element 0 is not written afterwards, which is why the
        // expected arrays begin with 0.
        std::array<std::int32_t, boats + 1> times{};
        for (int n = 1; n <= boats; ++n) times[static_cast<std::size_t>(n)] = competitors[n].finishTime;
        return times;
    }
    // Gives true when the screen returned by itself, after F4 or Escape, and false when the script
    // ran out while it was still open. A false result is the normal one here: the screen is
    // abandoned as it stood, and a test can look at its last state.
    bool runFinishLine() {
        return run([] { finishLine(); });
    }
};

// Each case plays one script on fresh data and checks the finish times, the waiting finishes, row
// 25 and the laps of boat 1. In the first case crossings are noted at +5 and +8; naming GBR 4211
// takes the older, start + 5, and start + 8 goes on waiting.
TEST_F(FinishLine, EachKeyStoresTheFinishesAndTellsOnRowTwentyFive) {
    const KeyCodes& k = keyCodes;
    const std::string space = k.space;
    const std::string enter = k.enter;
    // Finish times of boats 1 to 4 (boat 4 keeps start + 1 unless named).
    using Times = std::array<std::int32_t, boats + 1>;
    // clang-format off
    const struct {
        // Shown by SCOPED_TRACE with a failure, so it should say which rule the case holds.
        const char* name;
        // In the case with Down twice the list has two boats: the first Down reaches Ann Green and
        // the second must stay there, for a bar that went round to the top would give the finish
        // to Bob Brown.
        std::vector<std::string> keys;
        // With no finish waiting, the time is taken at Enter and not at the answer. Boat 77 is
        // named at +5, a Space follows at +7 and Y comes at +10; the boat gets start + 5 and start
        // + 7 waits.
        Times finishes;
        // What is left without a boat, oldest first. With 77 at +1 and crossings at +5 and +7, one
        // Up moves from the newest line to the one at +5, so Delete and Y leave start + 7.
        std::vector<std::int32_t> waiting;
        // Row 25 as it stands at the end of the script. An empty text also proves that an earlier
        // refusal has gone: the case that corrects GBR4121 to GBR4211 must end without its
        // message.
        std::string row25;
        // Laps of boat 1. Cases that leave it out expect 0, so a naming without "/" must not set
        // laps in a race that does not count them.
        std::int16_t lapsOfFirst = 0;
        // Cases about a finish before the start use start + 100, which is 39700 or 11:01:40. The
        // crossing at +5 then lies 95 seconds too early, and the refusal must come before any
        // question or list opens.
        float startTime = static_cast<float>(start);
    } cases[] = {
        {"Space, then the sail number in any case and without its blank, names the oldest",
         join({{"+5", space, "+3", space}, typed("gbr4211"), {enter}}),
         {0, start + 5, 0, 0, start + 1},
         {start + 8},
         ""},
        {"Space while a sail number is typed notes a finish and types no blank",
         join({{"+10"}, typed("GBR"), {space}, typed("4211"), {enter}}),
         {0, start + 10, 0, 0, start + 1},
         {},
         ""},
        {"Enter with no finish waiting is the boat finishing now",
         join({{"+20"}, typed("GBR4211"), {enter}}),
         {0, start + 20, 0, 0, start + 1},
         {},
         ""},
        {"Laps after a slash", join({{"+5", space}, typed("GBR4211/3"), {enter}}), {0, start + 5, 0, 0, start + 1},
         {}, "", 3},
        {"No number of laps after the slash", join({{"+5", space}, typed("GBR4211/x"), {enter}}),
         {0, 0, 0, 0, start + 1}, {start + 5}, "Laps after \"/\" must be a number from 1 to 99"},
        {"A sail number no boat has: the finish stays waiting",
         join({{"+5", space}, typed("GBR4121"), {enter}}),
         {0, 0, 0, 0, start + 1},
         {start + 5},
         "No boat has sail number GBR4121"},
        {"The typed text stays for correcting",
         join({{"+5", space}, typed("GBR4121"), {enter, k.backspace, k.backspace, k.backspace}, typed("211"),
               {enter}}),
         {0, start + 5, 0, 0, start + 1},
         {},
         ""},
        {"Two boats with one sail number: the first of the list",
         join({{"+5", space}, typed("1234"), {enter, enter}}),
         {0, 0, start + 5, 0, start + 1},
         {},
         ""},
        {"Two boats with one sail number: Down to the second",
         join({{"+5", space}, typed("1234"), {enter, k.down, k.down, enter}}),
         {0, 0, 0, start + 5, start + 1},
         {},
         ""},
        {"Two boats with one sail number: Escape names none",
         join({{"+5", space}, typed("1234"), {enter, k.escape}}),
         {0, 0, 0, 0, start + 1},
         {start + 5},
         ""},
        {"A boat with a finish time: Y replaces it", join({{"+5", space}, typed("77"), {enter, "y"}}),
         {0, 0, 0, 0, start + 5}, {}, ""},
        {"A boat with a finish time: N keeps it and the finish waits",
         join({{"+5", space}, typed("77"), {enter, "n"}}),
         {0, 0, 0, 0, start + 1},
         {start + 5},
         ""},
        {"A finish before the start is refused with the editor's message",
         join({{"+5", space}, typed("GBR4211"), {enter}}),
         {0, 0, 0, 0, start + 1},
         {start + 5},
         "Error: Finishing time is before start time (11:01:40)!",
         0,
         static_cast<float>(start + 100)},
        {"Delete drops the waiting finish under the bar after Y",
         {"+5", space, "+2", space, k.up, k.deleteKey, "y"},
         {0, 0, 0, 0, start + 1},
         {start + 7},
         ""},
        {"Delete answered N keeps it", {"+5", space, k.deleteKey, "n"}, {0, 0, 0, 0, start + 1}, {start + 5}, ""},
        {"Delete before the bar has moved drops the newest waiting finish",
         join({{"+5", space, "+2", space}, typed("77"), {enter, "y", k.deleteKey, "y"}}),
         {0, 0, 0, 0, start + 5},
         {},
         ""},
        {"Delete on a named finish does nothing", {"+5", space, k.up, k.deleteKey}, {0, 0, 0, 0, start + 1},
         {start + 5}, ""},
        {"Space in the list of two boats notes a crossing, and the list waits on for its answer",
         join({{"+5", space}, typed("1234"), {enter, "+2", space, k.down, enter}}),
         {0, 0, 0, start + 5, start + 1},
         {start + 7},
         ""},
        {"Space at the question before a time is replaced: Y gives the boat the oldest finish",
         join({{"+5", space}, typed("77"), {enter, "+2", space, "y"}}),
         {0, 0, 0, 0, start + 5},
         {start + 7},
         ""},
        {"With none waiting the boat finishes at its Enter, a Space at the question waits",
         join({{"+5"}, typed("77"), {enter, "+2", space, "+3", "y"}}),
         {0, 0, 0, 0, start + 5},
         {start + 7},
         ""},
        {"Space at the question before a waiting finish is dropped: Y drops the one asked about",
         {"+5", space, "+2", space, k.up, k.deleteKey, "+3", space, "y"},
         {0, 0, 0, 0, start + 1},
         {start + 7, start + 10},
         ""},
        {"Space in a window too small for the screen notes the crossing at its key, other keys go",
         join({{"+5", tooSmall, "+3", space, "x", "+4", largeEnough}, typed("GBR4211"), {enter}}),
         {0, start + 8, 0, 0, start + 1},
         {},
         ""},
        {"A finish before the start is refused before the question of the boat's time",
         join({{"+5", space}, typed("77"), {enter}}),
         {0, 0, 0, 0, start + 1},
         {start + 5},
         "Error: Finishing time is before start time (11:01:40)!",
         0,
         static_cast<float>(start + 100)},
        {"A finish before the start is refused before the list of two boats",
         join({{"+5", space}, typed("1234"), {enter}}),
         {0, 0, 0, 0, start + 1},
         {start + 5},
         "Error: Finishing time is before start time (11:01:40)!",
         0,
         static_cast<float>(start + 100)},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The race data is global, and the case before has changed finish times and waiting
        // finishes. It must be cleared before the boats are entered, or the clearing would take
        // them away again.
        resetRaceData();
        enterBoats();
        startTime = c.startTime;
        // The waits of the case before moved the clock on. Without this the expected times counted
        // from start would be wrong from the second case on.
        keyboard.setClock(start);
        play(c.keys);
        // No script here ends with a leaving key, so the screen must still be open. A true result
        // would mean that some key, such as the Escape that closes the list of two boats, had left
        // the finish line too.
        EXPECT_FALSE(runFinishLine());
        EXPECT_EQ(finishTimes(), c.finishes);
        EXPECT_EQ(waitingFinishes, c.waiting);
        // Read after the run, which works because the abandoned screen keeps its last picture.
        EXPECT_EQ(trimBlanks(rowText(25)), c.row25);
        EXPECT_EQ(competitors[1].laps, c.lapsOfFirst);
    }
}

// The waiting finishes belong to the race data and not to the open screen, so leaving must not
// discard a crossing nobody has named yet.
TEST_F(FinishLine, F4AndEscapeLeaveAndTheWaitingFinishesStay) {
    for (const std::string& leave : {keyCodes.f4, keyCodes.escape}) {
        resetRaceData();
        enterBoats();
        keyboard.setClock(start);
        play({"+3", keyCodes.space, leave});
        // Here the screen returns by itself, in contrast to the scripts that simply run out.
        EXPECT_TRUE(runFinishLine());
        EXPECT_EQ(waitingFinishes, std::vector<std::int32_t>{start + 3});
    }
}

// A crossing noted while a box waits leaves the box as it was; the list
// shows it once the box has been answered.
TEST_F(FinishLine, ABoxStaysOpenThroughASpaceAndTheListShowsTheCrossingAfterIt) {
    const KeyCodes& k = keyCodes;
    const struct {
        // Names the box in the failure trace.
        const char* name;
        // The keys that open the box once a crossing at 11:00:05 is waiting. Delete needs no Up
        // first: while the bar has not been moved it takes the newest waiting finish.
        std::vector<std::string> opening;
        // A text found in this box and not on the screen beneath it, so finding it shows that the
        // box is still open.
        std::string boxText;
        // A key that closes the box and changes nothing. The finish at 11:00:05 then keeps its
        // place as the second line and the later crossing is the third.
        std::string answer;
    } boxes[] = {
        {"the list of two boats", join({typed("1234"), {k.enter}}), "Up, Down: choose   Enter: this boat", k.escape},
        {"replacing a time", join({typed("77"), {k.enter}}), "Replace that time? <Y/N>", "n"},
        {"dropping a waiting finish", {k.deleteKey}, "Drop the waiting finish at 11:00:05? <Y/N>", "n"},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        resetRaceData();
        enterBoats();
        keyboard.setClock(start);
        play({"+5", k.space});
        play(box.opening);
        play({"+2", k.space});
        // The callback is itself a step of the script: it runs during runFinishLine, after the
        // Space has been handled and before the answer is given. It holds box by reference, so the
        // run has to happen within the same pass of the loop, as it does.
        keyboard.call([&] {
            EXPECT_NE(screenDump().find(box.boxText), std::string::npos) << screenDump();
            // List lines begin on row 5: 77 on row 5, the crossing at 11:00:05 on row 6, the one
            // noted under the box on row 7. Row 7 must still be empty because the list is not
            // redrawn while a box is open.
            EXPECT_EQ(trimBlanks(rowText(7, 5, 74)), "") << screenDump();
        });
        play({box.answer});
        EXPECT_FALSE(runFinishLine());
        // The same row once the box has gone. The crossing carries the second of its Space,
        // 11:00:07, and not that of the answer.
        EXPECT_EQ(trimBlanks(rowText(7, 5, 74)), "3  11:00:07  ?") << screenDump();
    }
}

// The terminal shows a notice in place of a screen it cannot hold; the
// finish line's screen, with the crossing noted meanwhile, comes back when
// the window does.
TEST_F(FinishLine, ACrossingInAWindowTooSmallShowsWhenTheWindowIsLargeEnough) {
    enterBoats();
    // Reads what was handed to the terminal, where rowText reads the program's own screen. The two
    // differ while the notice about the window is up, so rowText could not prove what the user
    // sees.
    auto presentedRow = [&](int row) {
        std::string text;
        // Rows are counted from 1 and the cells from 0. The cast to char does not keep frame
        // characters beyond ASCII, which does no harm as the searches are for digits and plain
        // text.
        for (const Cell& cell : keyboard.presented.cells[row - 1]) text += static_cast<char>(cell.character);
        return text;
    };
    // The Space falls 5 + 3 seconds after the start, while the window is too small: 11:00:08.
    play({"+5", tooSmall, "+3", keyCodes.space});
    // Row 6 is where the crossing will stand, as the second line below 77. While the notice is up
    // it must not show through.
    keyboard.call([&] { EXPECT_EQ(presentedRow(6).find("11:00:08"), std::string::npos); });
    play({"+4", largeEnough});
    EXPECT_FALSE(runFinishLine());
    // The 4 seconds before the window grew are not counted in: the time is that of the key and not
    // of the redrawing.
    EXPECT_EQ(waitingFinishes, std::vector<std::int32_t>{start + 8});
    EXPECT_NE(presentedRow(6).find("  2  11:00:08  ?"), std::string::npos) << presentedRow(6);
}

// Other screens keep dropping every key while the window is too small,
// after the finish line has been left or abandoned.
TEST_F(FinishLine, SpacePassesATooSmallWindowOnlyWhileTheFinishLineRuns) {
    // Both ways out are tried, because what lets Space through has to be undone also when the
    // screen does not come to its normal end.
    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "left with F4" : "abandoned");
        // Without F4 the script is empty, so the run is abandoned at its first wait for a key.
        if (leave) keyboard.key(keyCodes.f4);
        EXPECT_EQ(runFinishLine(), leave);
        // The window is made large enough again within the script, which also leaves it in order
        // for the second pass.
        play({tooSmall, keyCodes.space, largeEnough, "a"});
        // The first key to arrive must be "a". If Space still passed the small window, readKey
        // would return it here instead.
        EXPECT_EQ(readKey(), "a");
    }
}

// Compares the whole screen, so a change to any text, column or frame of the finish line has to be
// made here too.
TEST_F(FinishLine, ShowsTheFinishesInOrderWithTheWaitingOnesAndTheKeyBar) {
    enterBoats();
    // 62 seconds after the start, 11:01:02, which puts this named finish between the two waiting
    // ones.
    competitors[1].finishTime = start + 62;
    waitingFinishes = {start + 70, start + 30};
    // Lower case stays as typed on the entry line; case is disregarded when the number is matched,
    // not changed while it is typed.
    play(typed("gbr"));
    EXPECT_FALSE(runFinishLine());
    EXPECT_EQ(coloursAt(8, 5), "15/3");  // no bar until Up or Down moves it
    // The line with "^" marks the cursor: it stands in column 29, just after the typed "gbr".
    // Colours are not part of this comparison, hence the separate check of row 8 before it.
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
  ┌ Finish line ───────────────────────────────────────────────────────────┐    |
  │   #  Time      Sail No     Helm                  Class                 │    |
  │   1  11:00:01  77          Sue White             LASER                 │░░  |
  │   2  11:00:30  ?                                                       │░░  |
  │   3  11:01:02  GBR 4211    Jane Smith            LASER                 │░░  |
  │   4  11:01:10  ?                                                       │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  └────────────────────────────────────────────────────────────────────────┘░░  |
    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  |
    Sail number (/laps): gbr                                                    |
                            ^
    Space - Finish now          Up, Down - Move the bar  F4 - Exit to the editor|
    Sail number, Enter - Name the oldest finish                                 |
    Delete - Drop a waiting finish                                              |
                                                                                |
)");
}

// The window has 14 lines, rows 5 to 18. One named boat and 20 waiting finishes make 21 lines, so
// 7 of them have to lie outside it.
TEST_F(FinishLine, TheListScrollsToKeepTheNewestAndTheBarShown) {
    enterBoats();
    for (std::int32_t k = 0; k < 20; ++k) waitingFinishes.push_back(start + 10 + k);
    // An empty script: the screen is drawn once and abandoned, which shows the place it opens at.
    EXPECT_FALSE(runFinishLine());
    EXPECT_EQ(trimBlanks(rowText(18)), "│  21  11:00:29  ?                                                       │░░");
    EXPECT_EQ(trimBlanks(rowText(5)), "│   8  11:00:16  ?                                                       │░░");
    keyboard.keys(std::vector<std::string>(16, keyCodes.up));
    EXPECT_FALSE(runFinishLine());
    EXPECT_EQ(trimBlanks(rowText(5)), "│   5  11:00:13  ?                                                       │░░");
    // Column 5 lies inside the frame on the bar's row; 15/13 are the colours of the bar, where
    // other lines have 15/3.
    EXPECT_EQ(coloursAt(5, 5), "15/13");
}

// A crossing below a full window scrolls it by half, newest last.
TEST_F(FinishLine, AFinishBelowAFullWindowScrollsItByHalf) {
    // Fourteen finishes fill the window exactly, from 10:59:40 to 10:59:53. No boat is entered, so
    // the line numbers are those of the waiting finishes alone. Times before the start are
    // accepted here, as that check comes when a boat is named.
    for (std::int32_t k = 0; k < 14; ++k) waitingFinishes.push_back(start - 20 + k);
    keyboard.keys({keyCodes.space});
    EXPECT_FALSE(runFinishLine());
    EXPECT_EQ(rowText(5, 5, 17), "  9  10:59:48");
    EXPECT_EQ(rowText(11, 5, 17), " 15  11:00:00");
    // The lower half is empty again, so the next crossings can be added without scrolling each
    // time.
    EXPECT_EQ(trimBlanks(rowText(12, 5, 74)), "");
}

// Helm and class are what tells the two boats apart, since their sail numbers match.
TEST_F(FinishLine, TwoBoatsWithOneSailNumberAreListedByHelmAndClass) {
    enterBoats();
    // The script stops with the list open and the bar on its second boat, so that the open list is
    // the last screen drawn.
    play(join({{keyCodes.space}, typed("1234"), {keyCodes.enter, keyCodes.down}}));
    EXPECT_FALSE(runFinishLine());
    EXPECT_NE(rowText(11).find("Bob Brown             MIRROR"), std::string::npos) << screenDump();
    EXPECT_NE(rowText(12).find("Ann Green             TOPPER"), std::string::npos) << screenDump();
    // Down moved the bar from Bob Brown on row 11 to Ann Green on row 12.
    EXPECT_EQ(coloursAt(12, 18), "15/13");
}

// The question must name the time that would be lost, 11:00:01, and not the new one of 11:00:05,
// so the user can judge whether to replace it.
TEST_F(FinishLine, ABoatThatHasFinishedIsReplacedOnlyAfterAQuestionShowingItsTime) {
    enterBoats();
    // No answer is queued, which leaves the question standing on the screen for the checks.
    play(join({{"+5", keyCodes.space}, typed("77"), {keyCodes.enter}}));
    EXPECT_FALSE(runFinishLine());
    EXPECT_NE(screenDump().find("Sue White finished at 11:00:01."), std::string::npos) << screenDump();
    EXPECT_NE(screenDump().find("Replace that time? <Y/N>"), std::string::npos);
}

// A finish time holds whole seconds: boats named from one second stay in
// the order they crossed, whatever their numbers.
TEST_F(FinishLine, BoatsFromOneSecondAreListedInTheOrderTheyCrossed) {
    enterBoats();
    // Two crossings in the same second. Down chooses Ann Green, boat 3, for the first of them, and
    // Jane Smith, boat 1, gets the second. Sorted by time and then boat number, Jane would come
    // first, which is the wrong order.
    play(join({{"+5", keyCodes.space, keyCodes.space},
               typed("1234"),
               {keyCodes.enter, keyCodes.down, keyCodes.enter},
               typed("GBR4211"),
               {keyCodes.enter}}));
    EXPECT_FALSE(runFinishLine());
    // Row 5 holds 77 from 11:00:01, so the two boats are on rows 6 and 7.
    EXPECT_NE(rowText(6).find("11:00:05  1 234       Ann Green"), std::string::npos) << screenDump();
    EXPECT_NE(rowText(7).find("11:00:05  GBR 4211    Jane Smith"), std::string::npos) << screenDump();
}

// F3 in the competitor editor opens the finish line; leaving it shows the
// editor again, with the finish just named.
TEST_F(FinishLine, OpensFromTheCompetitorEditorWithF3AndGoesBackToIt) {
    enterBoats();
    // One script goes through two screens: F3 is read by the editor, the keys up to F4 by the
    // finish line.
    play(join({{keyCodes.f3, "+5", keyCodes.space}, typed("GBR4211"), {keyCodes.enter, keyCodes.f4}}));
    std::int16_t shown = 1;
    // F4 closes the finish line only. The editor is still open when the script ends, hence false.
    EXPECT_FALSE(run([&] { editCompetitors(shown); }));
    // The editor must draw the boat anew on coming back, since its finish time was empty when F3
    // was pressed.
    EXPECT_EQ(rowText(15, 36, 43), "11:00:05");
    EXPECT_EQ(trimBlanks(rowText(23)), "F3 - Finish line");
}

// The race day at 11:40, every fleet started (Fast at 11:00, Slow at 11:05,
// Junior at 11:10).
class RaceDayFinish : public FinishLine {
protected:
    // 39600 + 2400 seconds. It lies after the starts of all three fleets, so a finish noted now is
    // refused for none of them unless a case changes a start.
    static constexpr std::int32_t now = 42000;  // 11:40:00
    // Boats that enterRaceDay provides. Tests that add more begin at number 9.
    static constexpr int raceDayBoats = 8;
    using Times = std::array<std::int32_t, raceDayBoats + 1>;

    // Runs once for a test and not once for a case. The tables below therefore repeat
    // resetRaceData, enterRaceDay and setClock in their loops.
    void SetUp() override {
        FinishLine::SetUp();
        enterRaceDay();
        keyboard.setClock(now);
    }
    // The counterpart of finishTimes for eight boats; the inherited one reads just the first four.
    static Times raceDayFinishTimes() {
        Times times{};
        for (int n = 1; n <= raceDayBoats; ++n) times[static_cast<std::size_t>(n)] = competitors[n].finishTime;
        return times;
    }
};

// Boats of the three fleets cross mixed, two of them in one second, and
// share the one list: each finish shows the boat's fleet, and the header
// counts the boats still on the water.
TEST_F(RaceDayFinish, BoatsOfEveryFleetShareTheListEachWithItsFleet) {
    // Four crossings at +5, +8, +8 and +12 are noted before any is named, then given out oldest
    // first: 4520 gets +5, 188001 and 2411 the two at +8, and GBR 77 the one at +12. The last
    // Space, at +14, stays without a boat.
    play(join({{"+5", keyCodes.space, "+3", keyCodes.space, keyCodes.space, "+4", keyCodes.space},
               typed("4520"),
               {keyCodes.enter},
               typed("188001"),
               {keyCodes.enter},
               typed("2411"),
               {keyCodes.enter},
               typed("gbr77"),
               {keyCodes.enter, "+2", keyCodes.space}}));
    EXPECT_FALSE(runFinishLine());
    // Boats 1 and 7 both hold now + 8. The times alone cannot tell who was first, so the screen
    // compared next must list 188001 above 2411, as they were named.
    EXPECT_EQ(raceDayFinishTimes(), (Times{0, now + 8, 0, 0, now + 5, 0, now + 12, now + 8, 0}));
    // Four of eight boats are named, so four are still racing. The unnamed crossing at 11:40:14
    // does not lower the count, as nobody knows yet whose it is.
    expectScreen(R"(
Untitled                                                                11:40:14|
                                                                                |
  ┌ Finish line ───────────────────────────────────────── Still racing: 4 ─┐    |
  │   #  Time      Sail No     Helm                  Class         Fleet   │    |
  │   1  11:40:05  4520        Dan Drew              Solo          Slow    │░░  |
  │   2  11:40:08  188001      Gus Grey              Laser         Junior  │░░  |
  │   3  11:40:08  2411        Ann Archer            RS400         Fast    │░░  |
  │   4  11:40:12  GBR 77      Fay Frost             Optimist      Junior  │░░  |
  │   5  11:40:14  ?                                                       │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  └────────────────────────────────────────────────────────────────────────┘░░  |
    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  |
    Sail number (/laps):                                                        |
                         ^
    Space - Finish now          Up, Down - Move the bar  F4 - Exit to the editor|
    Sail number, Enter - Name the oldest finish          F5 - Still racing      |
    Delete - Drop a waiting finish                                              |
                                                                                |
)");
}

// A long fleet name gives way to the boat's own texts, and a count that
// grows shorter leaves no trace of its longer self on the frame.
TEST_F(RaceDayFinish, ALongFleetNameIsShortenedAndTheCountRedrawnAsItFalls) {
    // Thirteen characters, more than the fleet column can hold.
    fleets[2].name = "Slow handicap";
    // Four more boats make twelve, so the count begins with two digits. They have to reach the
    // count through both lengths, 11 and then 9.
    for (int n = 9; n <= 12; ++n) {
        competitors[n].helm = "Crew " + std::to_string(n);
        competitors[n].sailNo = std::to_string(3000 + n);
        competitors[n].boatClass = "Laser";
        competitors[n].handicap = 1100;
    }
    // No Space before it, so Enter itself is the finish, at 11:40:00, and 11 of 12 boats remain.
    play(join({typed("4520"), {keyCodes.enter}}));
    keyboard.call([] {
        // Checked in the middle of the run, as the later namings draw over this count.
        EXPECT_EQ(rowText(3, 3, 76), "┌ Finish line ──────────────────────────────────────── Still racing: 11 ─┐");
        // The fleet column keeps seven characters, "Slow ha", while helm and class are shown in
        // full.
        EXPECT_EQ(rowText(5, 5, 74), "  1  11:40:00  4520        Dan Drew              Solo          Slow ha");
    });
    // Two more finishes, a second apart, bring the count from 11 to 9.
    play(join({typed("3009"), {keyCodes.enter, "+1"}, typed("3010"), {keyCodes.enter}}));
    EXPECT_FALSE(runFinishLine());
    // The title is one character shorter than before, and the frame's line must fill the place
    // where it used to begin.
    EXPECT_EQ(rowText(3, 3, 76), "┌ Finish line ───────────────────────────────────────── Still racing: 9 ─┐");
}

// A finish is refused, and stays waiting, for a boat whose fleet has not
// started or started after it; the message names the boat's own fleet.
TEST_F(RaceDayFinish, ABoatWhoseFleetHasNotStartedCannotHaveAFinish) {
    const std::string space = keyCodes.space;
    const std::string enter = keyCodes.enter;
    // 11:03:00, after the Fast fleet's start at 11:00 and before the Slow fleet's at 11:05, so the
    // same finish suits one and is refused for the other. It is constexpr so that the lambdas of
    // the table can use it without capturing it.
    constexpr std::int32_t threeMinutesPastEleven = 39780;
    const std::string juniorNotStarted = "Error: Fleet Junior has not started";
    const std::string beforeSlowStart = "Error: Finishing time is before start time (11:05:00)!";
    // clang-format off
    const struct {
        // Names the case in the failure trace.
        const char* name;
        // Changes the race day for this case; a start time of 0 means that the fleet has not
        // started.
        std::function<void()> setUp;
        // Cases that put a finish into waitingFinishes themselves need no Space; the naming takes
        // that one as the oldest.
        std::vector<std::string> keys;
        // Empty braces mean that no boat has a finish; {0, t} gives t to boat 1 and 0 to the rest.
        Times finishes;
        // A refused finish must be found here again. When none was waiting, Enter must leave this
        // empty and not store the moment of the refused naming.
        std::vector<std::int32_t> waiting;
        // When two boats share the number and both are refused, the message is that of the first:
        // boat 4 of the Slow fleet (before its start), not boat 5 of the Junior fleet (not
        // started).
        std::string row25;
    } cases[] = {
        {"A boat of a fleet not started", [] { fleets[3].startTime = 0; },
         join({{"+5", space}, typed("48112"), {enter}}), {}, {now + 5}, juniorNotStarted},
        {"A boat put in that fleet by hand", [] { fleets[3].startTime = 0; },
         join({{"+5", space}, typed("188001"), {enter}}), {}, {now + 5}, juniorNotStarted},
        {"A fleet without a name is named by its number",
         [] { fleets[3].startTime = 0; fleets[3].name = ""; },
         join({{"+5", space}, typed("48112"), {enter}}), {}, {now + 5}, "Error: Fleet 3 has not started"},
        {"With no finish waiting, Enter notes nothing", [] { fleets[3].startTime = 0; },
         join({typed("48112"), {enter}}), {}, {}, juniorNotStarted},
        {"A finish before the boat's own start shows that start",
         [] { waitingFinishes = {threeMinutesPastEleven}; },
         join({typed("4520"), {enter}}), {}, {threeMinutesPastEleven}, beforeSlowStart},
        {"The same finish goes to a boat of a fleet started before it",
         [] { waitingFinishes = {threeMinutesPastEleven}; },
         join({typed("2411"), {enter}}), {0, threeMinutesPastEleven}, {}, ""},
        {"Of two boats with one sail number, the one whose fleet started gets it without the list",
         [] { fleets[3].startTime = 0; competitors[5].sailNo = "2411"; },
         join({{"+5", space}, typed("2411"), {enter}}), {0, now + 5}, {}, ""},
        {"Two boats with one sail number both refused: the first one's reason",
         [] { fleets[3].startTime = 0; competitors[5].sailNo = "4520"; waitingFinishes = {threeMinutesPastEleven}; },
         join({typed("4520"), {enter}}), {}, {threeMinutesPastEleven}, beforeSlowStart},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRaceData();
        enterRaceDay();
        // Must come after enterRaceDay, which would overwrite the changed fleets, and after
        // resetRaceData, which would clear the waiting finish.
        c.setUp();
        keyboard.setClock(now);
        play(c.keys);
        EXPECT_FALSE(runFinishLine());
        // In the case where boat 5 also has 2411, its fleet has not started. One boat remains that
        // can take the finish, so no list opens and boat 1 has now + 5 straight after Enter.
        EXPECT_EQ(raceDayFinishTimes(), c.finishes);
        EXPECT_EQ(waitingFinishes, c.waiting);
        EXPECT_EQ(trimBlanks(rowText(25)), c.row25);
    }
}

// The list of two boats with one sail number shows their fleets, and
// keeps its place through a Space.
TEST_F(RaceDayFinish, TwoBoatsWithOneSailNumberAreListedWithTheirFleets) {
    // Gives boat 5 of the Junior fleet the number of boat 1 of the Fast fleet. Both fleets have
    // started, so neither boat drops out and the list has to open.
    competitors[5].sailNo = "2411";
    play(join({{"+5", keyCodes.space}, typed("2411"), {keyCodes.enter, "+2", keyCodes.space}}));
    // Looks at the list after the Space at +7 and before Down, to prove that it is still open and
    // unchanged.
    keyboard.call([] {
        EXPECT_EQ(trimBlanks(rowText(11, 12, 67)), "Ann Archer            RS400                 Fast");
        EXPECT_EQ(trimBlanks(rowText(12, 12, 67)), "Eve East              Topper                Junior");
    });
    play({keyCodes.down, keyCodes.enter});
    EXPECT_FALSE(runFinishLine());
    // The list gives the chosen boat the finish that was oldest when it opened, now + 5; the
    // crossing noted under it waits.
    EXPECT_EQ(competitors[5].finishTime, now + 5);
    EXPECT_EQ(waitingFinishes, std::vector<std::int32_t>{now + 7});
}

// F5 lists the boats on the water, fleet by fleet: not those that have
// finished or have a code, nor the boats of a fleet not yet started.
TEST_F(RaceDayFinish, F5ListsTheBoatsStillRacingByFleet) {
    // Takes three boats off the count at once. The fleet is still named in the list, as "not
    // started", so that it is not taken for one that has finished.
    fleets[3].startTime = 0;
    // Ten minutes ago: this boat is out of the list because of its finish, boat 3 below because of
    // its code.
    competitors[1].finishTime = now - 600;
    competitors[3].resultCode = "DNF";
    // Six more boats, which the race day's classes put into the Slow fleet. With 4520 and 10770 it
    // has eight, more than the five that fit on a line. In all 14 boats less one finished, one
    // with a code and three not started leaves 9.
    for (int n = 9; n <= 14; ++n) {
        competitors[n].helm = "Crew " + std::to_string(n);
        competitors[n].sailNo = std::to_string(3000 + n);
        competitors[n].boatClass = "Laser";
        competitors[n].handicap = 1100;
    }
    // The crossing is not named, so the list has to mention it: one of the boats shown may already
    // be in.
    play({"+5", keyCodes.space, keyCodes.f5});
    keyboard.call([] {
        // Sail numbers are in the order of their value, 3014 before 4520 before 10770, where an
        // order by characters would put 10770 first. A fleet's second line is indented below its
        // first.
        expectScreen(R"(
Untitled                                                                11:40:05|
                                                                                |
  ┌ Still racing: 9 ───────────────────────────────────────────────────────┐    |
  │ Fast        1  14021                                                   │    |
  │ Slow        8  3009       3010       3011       3012       3013        │░░  |
  │                3014       4520       10770                             │░░  |
  │ Junior         not started                                             │░░  |
  │                                                                        │░░  |
  │ Finishes noted and not yet named: 1                                    │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │ Any key: back to the finish line                                       │░░  |
  └────────────────────────────────────────────────────────────────────────┘░░  |
    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  |
    Sail number (/laps):                                                        |
                         ^
    Space - Finish now          Up, Down - Move the bar  F4 - Exit to the editor|
    Sail number, Enter - Name the oldest finish          F5 - Still racing      |
    Delete - Drop a waiting finish                                              |
                                                                                |
)");
    });
    // A key without a meaning of its own here: it closes the list and must go no further.
    keyboard.key("x");
    EXPECT_FALSE(runFinishLine());
    EXPECT_EQ(rowText(3, 3, 76), "┌ Finish line ───────────────────────────────────────── Still racing: 9 ─┐");
    EXPECT_EQ(trimBlanks(rowText(6, 5, 74)), "2  11:40:05  ?");
    EXPECT_EQ(trimBlanks(rowText(21)), "Sail number (/laps):") << "the closing key is no part of a sail number";
}

TEST_F(RaceDayFinish, TheListOfBoatsStillRacingTurnsItsPages) {
    // Sixty-one boats of the fast fleet fill thirteen lines, five to a line.
    for (int n = 9; n <= 67; ++n) {
        // 59 boats with the numbers 509 to 567. With 2411 and 14021 of the race day the fleet has
        // 61.
        competitors[n].sailNo = std::to_string(500 + n);
        competitors[n].boatClass = "RS400";
        competitors[n].handicap = 942;
    }
    // With more than one page the closing line names the paging keys; a list of one page has the
    // shorter "Any key".
    const std::string closing = "PgUp, PgDn: pages   Any other key: back to the finish line";
    const std::string firstLine = "Fast       61  509        510        511        512        513";
    play({keyCodes.f5});
    keyboard.call([&] {
        // The fleet's name and its count stand before the first five numbers.
        EXPECT_EQ(trimBlanks(rowText(4, 5, 74)), firstLine);
        // Row 15 is the twelfth line, boats 56 to 60: 509 + 55 = 564 is its first number, and 2411
        // follows 567.
        EXPECT_EQ(trimBlanks(rowText(15, 5, 74)), "564        565        566        567        2411");
        // The thirteenth line has the one boat left over, as 61 = 12 * 5 + 1.
        EXPECT_EQ(trimBlanks(rowText(16, 5, 74)), "14021");
        EXPECT_EQ(trimBlanks(rowText(18, 5, 74)), closing);
    });
    play({keyCodes.pageDown});
    keyboard.call([&] {
        // The other two fleets begin the second page together.
        EXPECT_EQ(trimBlanks(rowText(4, 5, 74)), "Slow        3  4520       10770      201977");
        EXPECT_EQ(trimBlanks(rowText(5, 5, 74)), "Junior      3  48112      GBR 77     188001");
        EXPECT_EQ(trimBlanks(rowText(6, 5, 74)), "");
        EXPECT_EQ(trimBlanks(rowText(18, 5, 74)), closing);
    });
    // PgDn on the last page must stay there, so that one PgUp leads to the first page again. If it
    // went round, PgUp would not end on the first page.
    play({keyCodes.pageDown, keyCodes.pageUp});
    keyboard.call([&] { EXPECT_EQ(trimBlanks(rowText(4, 5, 74)), firstLine); });
    // Escape is also a key that leaves the finish line, so it must be used up by the list.
    play({keyCodes.escape});
    EXPECT_FALSE(runFinishLine()) << "Escape closes the list and leaves the finish line open";
    // Row 4 has the headings of the finish list again in place of the first line of boats.
    EXPECT_EQ(trimBlanks(rowText(4, 5, 74)), "#  Time      Sail No     Helm                  Class         Fleet");
}

// After an X flag at a fleet's start, F6 gives OCS to the boat whose sail
// number is typed, asking first when the boat has a finish or a code.
TEST_F(RaceDayFinish, F6GivesOcsToABoatOfAFleetWithBoatsOverTheLine) {
    const std::string f6 = keyCodes.f6;
    // 11:30:00. As a constant it can be used in the lambdas without a capture.
    constexpr std::int32_t earlier = now - 600;
    // clang-format off
    const struct {
        // Names the case in the failure trace.
        const char* name;
        // Runs after the X flag has been set for the Fast fleet, so a case can take the flag away
        // again.
        std::function<void()> setUp;
        // F6 works on the typed sail number and needs no Enter.
        std::vector<std::string> keys;
        std::string codeOfAnn;  // boat 1, sail number 2411, of the fast fleet
        // OCS does not remove a finish: the expected value is the same after Y and after N.
        std::int32_t finishOfAnn;
        // Boat 4 gets OCS in the race of one fleet alone. There the flag of fleet 1 counts for all
        // boats, while on the race day its own fleet, Slow, has no flag and the key is refused.
        std::string codeOfDan;  // boat 4, 4520, of the slow fleet
        // Tells of the code given or why it was refused. After N, and where F6 does nothing, the
        // row is empty.
        std::string row25;
        // Filled in one case, where the Space at the question falls two seconds after the clock's
        // start.
        std::vector<std::int32_t> waiting;
    } cases[] = {
        {"A boat of the fleet", [] {}, join({typed("2411"), {f6}}), "OCS", 0, "", "2411 Ann Archer: OCS", {}},
        {"A boat with a finish: Y gives OCS and the finish stays", [] { competitors[1].finishTime = earlier; },
         join({typed("2411"), {f6, "y"}}), "OCS", earlier, "", "2411 Ann Archer: OCS", {}},
        {"A boat with a finish: N keeps it as it was", [] { competitors[1].finishTime = earlier; },
         join({typed("2411"), {f6, "n"}}), "", earlier, "", "", {}},
        {"A boat with a code: Y gives OCS in its place", [] { competitors[1].resultCode = "DNF"; },
         join({typed("2411"), {f6, "y"}}), "OCS", 0, "", "2411 Ann Archer: OCS", {}},
        {"Space at the question notes a crossing and the question waits",
         [] { competitors[1].finishTime = earlier; },
         join({typed("2411"), {f6, "+2", keyCodes.space, "y"}}), "OCS", earlier, "", "2411 Ann Archer: OCS",
         {now + 2}},
        {"A boat of a fleet without boats over the line", [] {}, join({typed("4520"), {f6}}), "", 0, "",
         "Slow had no boats over the line", {}},
        {"A sail number no boat has", [] {}, join({typed("999"), {f6}}), "", 0, "",
         "No boat has sail number 999", {}},
        {"No X flag at any start: F6 does nothing", [] { fleets[1].overTheLine = flagFalse; },
         join({typed("2411"), {f6}}), "", 0, "", "", {}},
        {"A race of one fleet with boats over the line", [] { fleetCount = 1; },
         join({typed("4520"), {f6}}), "", 0, "OCS", "4520 Dan Drew: OCS", {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRaceData();
        enterRaceDay();
        // The flag that most cases need. It has to be set before setUp, or the case without an X
        // flag would have its flagFalse overwritten.
        fleets[1].overTheLine = flagTrue;
        c.setUp();
        keyboard.setClock(now);
        play(c.keys);
        EXPECT_FALSE(runFinishLine());
        // Compared without blanks, so "" in the table stands for a boat without a code.
        EXPECT_EQ(competitors[1].resultCode.trimmed(), c.codeOfAnn);
        EXPECT_EQ(competitors[1].finishTime, c.finishOfAnn);
        EXPECT_EQ(competitors[4].resultCode.trimmed(), c.codeOfDan);
        EXPECT_EQ(trimBlanks(rowText(25)), c.row25);
        EXPECT_EQ(waitingFinishes, c.waiting);
    }
}

// The key bar names F6 only once a start had boats over the line, and the
// boat given OCS is no longer counted on the water.
TEST_F(RaceDayFinish, TheBarNamesF6AfterAnXFlagAndOcsLowersTheCount) {
    // The flag is for the Slow fleet, to which 4520 belongs. The boat has neither finish nor code,
    // so OCS is given without a question.
    fleets[2].overTheLine = flagTrue;
    play(join({typed("4520"), {keyCodes.f6}}));
    EXPECT_FALSE(runFinishLine());
    // Compared with its blanks, which fixes the column of the F6 text as well.
    EXPECT_EQ(rowText(24), "    Delete - Drop a waiting finish                       Sail number, F6 - OCS  ");
    // Eight boats less the one with OCS.
    EXPECT_EQ(rowText(3, 3, 76), "┌ Finish line ───────────────────────────────────────── Still racing: 7 ─┐");
}

// A race of one fleet has neither the list of boats still racing nor OCS:
// F5 and F6 change nothing on its screen.
TEST_F(FinishLine, ARaceOfOneFleetHasNoKeysOfFleets) {
    enterBoats();
    // A number that belongs to a boat, so that F6 would have something to act on if it were not
    // switched off.
    play(typed("77"));
    // Declared outside the callback because it is filled during the run and compared after it.
    std::string before;
    // Taken after the number has been typed and before F5 and F6, so that any difference comes
    // from those two keys.
    keyboard.call([&] { before = screenDump(); });
    play({keyCodes.f5, keyCodes.f6});
    EXPECT_FALSE(runFinishLine());
    EXPECT_EQ(screenDump(), before);
    // The code is checked as well, since it need not show on this screen.
    EXPECT_TRUE(competitors[4].resultCode.blank());
}

// The boxes of a race of fleets keep their place through a Space, and the
// list shows the crossing once the box has gone.
TEST_F(RaceDayFinish, TheBoxesOfARaceOfFleetsStayOpenThroughASpace) {
    const KeyCodes& k = keyCodes;
    const struct {
        // Names the box in the failure trace.
        const char* name;
        // Puts the race day into the state in which the key opens the box.
        std::function<void()> setUp;
        // The keys that lead to the box, after a crossing at 11:40:05 has been noted.
        std::vector<std::string> opening;
        // A text found in this box only, so that finding it shows the box is open.
        std::string boxText;
        // Closes the box without giving OCS or naming a boat, so both crossings must be left at
        // the end.
        std::string answer;
    } boxes[] = {
        {"the boats still racing", [] {}, {k.f5}, "Any key: back to the finish line", "x"},
        {"OCS for a boat with a finish",
         [] {
             // Without the flag F6 would do nothing, and no box would open.
             fleets[1].overTheLine = flagTrue;
             // Without a finish or code OCS would be given at once, with no question that could
             // wait.
             competitors[1].finishTime = now - 600;
         },
         join({typed("2411"), {k.f6}}), "Give the boat OCS? <Y/N>", "n"},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        resetRaceData();
        enterRaceDay();
        box.setUp();
        keyboard.setClock(now);
        play({"+5", k.space});
        play(box.opening);
        play({"+2", k.space});
        keyboard.call([&] {
            EXPECT_NE(screenDump().find(box.boxText), std::string::npos) << screenDump();
            // The second crossing is stored but not drawn yet: drawing the list again would put it
            // over the box.
            EXPECT_EQ(screenDump().find("11:40:07  ?"), std::string::npos) << screenDump();
        });
        play({box.answer});
        EXPECT_FALSE(runFinishLine());
        // The crossings at +5 and +7, still in their order, whatever box was open.
        EXPECT_EQ(waitingFinishes, (std::vector<std::int32_t>{now + 5, now + 7}));
        EXPECT_NE(screenDump().find("11:40:07  ?"), std::string::npos) << screenDump();
    }
}

// A race of three laps: three boats, the clock at the start, 11:00.
class LapsFinish : public FinishLine {
protected:
    // Enters the race once for a test; the table below calls enterLapsRace again for each case,
    // after its reset.
    void SetUp() override {
        FinishLine::SetUp();
        enterLapsRace();
    }
    // Here all sail numbers differ and nobody has finished, unlike enterBoats, so naming a boat
    // leads to no list and to no question before its laps are done.
    static void enterLapsRace() {
        enterBoat(1, "Jane Smith", "GBR 4211", "LASER");
        enterBoat(2, "Bob Brown", "1234", "MIRROR");
        enterBoat(3, "Sue White", "77", "TOPPER");
        // A race without several fleets keeps its course in fleet 1. A number of laps above 0
        // makes the finish line count crossings.
        fleets[1].courseLaps = 3;
    }
    // Seconds later a crossing, then the boat named.
    static std::vector<std::string> cross(int seconds, const std::string& sailNumber) {
        // The seconds count from the step before, so cross(60, ...) three times means 60, 120 and
        // 180 seconds after the start.
        return join({{"+" + std::to_string(seconds), keyCodes.space}, typed(sailNumber), {keyCodes.enter}});
    }
};

// Three boats sail three laps, the slowest lapped: each crossing is a line
// with its lap, and the bar gives the boat's lap times on row 25. The key
// bar has F7 to shorten the course.
TEST_F(LapsFinish, EveryCrossingIsListedWithItsLapAndTheBarGivesTheLapTimes) {
    // The crossings fall at 600, 630, 1200, 1240, 1260, 1800, 1850 and 1880 seconds. Up goes from
    // the eighth line to the seventh, the last lap of GBR 4211.
    play(join({cross(600, "1234"),
               cross(30, "gbr4211"),
               cross(570, "1234"),
               cross(40, "gbr4211"),
               cross(20, "77"),
               cross(540, "1234"),
               cross(50, "gbr4211"),
               cross(30, "77"),
               {keyCodes.up}}));
    EXPECT_FALSE(runFinishLine());
    EXPECT_TRUE(spanHasColours(11, 5, 74, "15/13"));  // the bar on the seventh
    // The lap times of GBR 4211 come from its crossings at 630, 1240 and 1850 seconds: 630 is
    // 10:30, and the two differences of 610 are 10:10 each. 77 was lapped and has two of three
    // laps at the end.
    expectScreen(R"(
Untitled                                                                11:31:20|
                                                                                |
  ┌ Finish line ───────────────────────────────────────────────────────────┐    |
  │   #  Time      Sail No     Helm                Class         Lap       │    |
  │   1  11:10:00  1234        Bob Brown           MIRROR        lap 1/3   │░░  |
  │   2  11:10:30  GBR 4211    Jane Smith          LASER         lap 1/3   │░░  |
  │   3  11:20:00  1234        Bob Brown           MIRROR        lap 2/3   │░░  |
  │   4  11:20:40  GBR 4211    Jane Smith          LASER         lap 2/3   │░░  |
  │   5  11:21:00  77          Sue White           TOPPER        lap 1/3   │░░  |
  │   6  11:30:00  1234        Bob Brown           MIRROR        lap 3/3   │░░  |
  │   7  11:30:50  GBR 4211    Jane Smith          LASER         lap 3/3   │░░  |
  │   8  11:31:20  77          Sue White           TOPPER        lap 2/3   │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  └────────────────────────────────────────────────────────────────────────┘░░  |
    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  |
    Sail number (/laps):                                                        |
                         ^
    Space - Finish now          Up, Down - Move the bar  F4 - Exit to the editor|
    Sail number, Enter - Name the oldest finish                                 |
    Delete - Drop a waiting finish  F7 - Shorten course                         |
                  Lap times of GBR 4211:  10:30  10:10  10:10                   |
)");
}

// Each case follows boat 2, 1234, and checks its crossings, laps and finish together, because
// naming, F7 and Delete have to keep the three in step.
TEST_F(LapsFinish, EachNamingCountsALapUntilTheCourseIsSailedOrShortened) {
    const KeyCodes& k = keyCodes;
    // Up and then Down puts the bar on the newest line. Until it has been moved Delete is for the
    // newest waiting finish, and these cases want to delete a named crossing.
    const std::vector<std::string> toNewest = {k.up, k.down};
    // clang-format off
    const struct {
        // Names the case in the failure trace.
        const char* name;
        // In the case with F7 the course is shortened at 70 seconds. The next crossing, at 130, is
        // the boat's finish after 2 laps, and the one at 190 has to ask.
        std::vector<std::string> keys;
        // A crossing counts by its own time and not by that of its naming: noted at 120, before F7
        // at 125, and named after it, it is still a lap, and the boat finishes at 185.
        std::vector<std::int32_t> crossings;  // of 1234, from the start
        // Not the number of crossings where laps were typed: "1234/3" gives three laps with one
        // crossing, and Delete of such a crossing restores the count before it.
        std::int16_t laps;
        // A crossing taken back goes here with its time. Deleting the one at 120 out of 60, 120
        // and 180 leaves two laps; named again, 120 must go back between the others and not to the
        // end.
        std::vector<std::int32_t> waiting;    // from the start
    } cases[] = {
        {"three crossings are three laps; the fourth naming asks and N keeps them",
         join({cross(60, "1234"), cross(60, "1234"), cross(60, "1234"), cross(60, "1234"), {"n"}}),
         {60, 120, 180}, 3, {240}},
        {"Y to the fourth replaces the finish",
         join({cross(60, "1234"), cross(60, "1234"), cross(60, "1234"), cross(60, "1234"), {"y"}}),
         {60, 120, 240}, 3, {}},
        {"\"1234/3\" sets the laps at once, and the next naming asks",
         join({cross(60, "1234/3"), cross(60, "1234"), {"y"}}), {120}, 3, {}},
        {"after F7 the next crossing is the finish, and the one after asks",
         join({cross(60, "1234"), {"+10", k.f7, "y"}, cross(60, "1234"), cross(60, "1234"), {"n"}}),
         {60, 130}, 2, {190}},
        {"a crossing noted before F7 and named after it is a lap, not the finish",
         join({cross(60, "1234"), {"+60", k.space, "+5", k.f7, "y"}, typed("1234"), {k.enter}, cross(60, "1234")}),
         {60, 120, 185}, 3, {}},
        {"F7 answered N leaves the course as it was",
         join({cross(60, "1234"), {k.f7, "n"}, cross(60, "1234"), cross(60, "1234")}), {60, 120, 180}, 3, {}},
        {"Delete takes back the newest crossing, its time waiting again",
         join({cross(60, "1234"), cross(60, "1234"), toNewest, {k.deleteKey, "y"}}), {60}, 1, {120}},
        {"Delete answered N keeps it",
         join({cross(60, "1234"), cross(60, "1234"), toNewest, {k.deleteKey, "n"}}), {60, 120}, 2, {}},
        {"Delete brings back the laps the boat had before \"/3\"",
         join({cross(60, "1234"), cross(60, "1234/3"), toNewest, {k.deleteKey, "y"}}), {60}, 1, {120}},
        {"Delete on an earlier crossing leaves a lap less",
         join({cross(60, "1234"), cross(60, "1234"), cross(60, "1234"), {k.up, k.deleteKey, "y"}}),
         {60, 180}, 2, {120}},
        {"the time taken back is named again in its place",
         join({cross(60, "1234"), cross(60, "1234"), cross(60, "1234"), {k.up, k.deleteKey, "y"}, typed("1234"),
               {k.enter}}),
         {60, 120, 180}, 3, {}},
    };
    // clang-format on
    const auto fromStart = [](const std::vector<std::int32_t>& times) {
        // The table holds seconds from the start; the race data holds the time of day.
        std::vector<std::int32_t> shifted;
        for (const std::int32_t t : times) shifted.push_back(start + t);
        return shifted;
    };
    // Each case needs fresh data and the clock at 11:00 again, since crossings and a shortened
    // course are kept in the race data.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRaceData();
        enterLapsRace();
        keyboard.setClock(start);
        play(c.keys);
        EXPECT_FALSE(runFinishLine());
        const Competitor& boat = competitors[2];
        EXPECT_EQ(boat.crossings, fromStart(c.crossings));
        EXPECT_EQ(boat.laps, c.laps);
        // The finish time is that of the last crossing, also after a Delete. back() needs at least
        // one crossing, so a case must not leave the boat without any.
        EXPECT_EQ(boat.finishTime, start + c.crossings.back());
        EXPECT_EQ(waitingFinishes, fromStart(c.waiting));
        // Shows that no question was left open. A naming that asks where the table expects a plain
        // lap would end the script with its box on the screen.
        EXPECT_EQ(screenDump().find("<Y/N>"), std::string::npos) << screenDump();
    }
}

// The S flag shows on the window's title, the question is asked first,
// and F7 again takes it back. A race without laps has no F7.
TEST_F(LapsFinish, TheShortenedCourseShowsOnTheTitle) {
    // The script goes on over three calls of play, with a look at the screen after each key that
    // matters.
    play({keyCodes.f7});
    keyboard.call([] { EXPECT_NE(screenDump().find("Shorten the course? <Y/N>"), std::string::npos); });
    play({"y"});
    keyboard.call([] {
        // Row 3 is the frame's top line, which holds the title.
        EXPECT_EQ(rowText(3, 3, 40), "┌ Finish line: course shortened (S) ──");
        // Read during the run, as the second F7 takes the flag back before the run ends.
        EXPECT_EQ(fleets[1].shortened, flagTrue);
    });
    // Taking the S flag back asks as well, hence the second "y".
    play({keyCodes.f7, "y"});
    EXPECT_FALSE(runFinishLine());
    EXPECT_EQ(rowText(3, 3, 19), "┌ Finish line ───");
    EXPECT_EQ(fleets[1].shortened, flagFalse);
    EXPECT_EQ(rowText(24, 37, 55), "F7 - Shorten course");

    // The second half is a race without laps: the reset clears the laps of the course, and
    // enterBoats does not set any.
    resetRaceData();
    enterBoats();
    play({keyCodes.f7});
    EXPECT_FALSE(runFinishLine());
    EXPECT_EQ(fleets[1].shortened, flagFalse);
    // Columns 37 to 55 are the 19 places of "F7 - Shorten course", which must stay blank here.
    EXPECT_EQ(rowText(24, 37, 55), std::string(19, ' '));
}

// In a race of fleets only the fleet with course laps counts crossings:
// its boats are named at each, and a boat of another fleet named again is
// asked, as in a race without laps.
TEST_F(RaceDayFinish, OnlyTheFleetWithLapsCountsItsCrossings) {
    // Fast, the fleet of 2411, sails two laps; 4520 belongs to Slow, which has no laps.
    fleets[1].courseLaps = 2;
    // 2411 crosses at +5 and +310 and is named twice without a question. 4520 crosses at +10 and
    // +315: its first naming is its finish, so the second one asks, and N leaves the crossing
    // waiting.
    play(join({{"+5", keyCodes.space},
               typed("2411"),
               {keyCodes.enter, "+5", keyCodes.space},
               typed("4520"),
               {keyCodes.enter, "+300", keyCodes.space},
               typed("2411"),
               {keyCodes.enter, "+5", keyCodes.space},
               typed("4520"),
               {keyCodes.enter, "n"}}));
    EXPECT_FALSE(runFinishLine());
    // The Lap column is empty for 4520. Two of eight boats are done, which leaves 6. After N the
    // typed 4520 stays on the entry line, with the cursor behind it.
    expectScreen(R"(
Untitled                                                                11:45:15|
                                                                                |
  ┌ Finish line ───────────────────────────────────────── Still racing: 6 ─┐    |
  │   #  Time      Sail No     Helm         Class       Fleet    Lap       │    |
  │   1  11:40:05  2411        Ann Archer   RS400       Fast     lap 1/2   │░░  |
  │   2  11:40:10  4520        Dan Drew     Solo        Slow               │░░  |
  │   3  11:45:10  2411        Ann Archer   RS400       Fast     lap 2/2   │░░  |
  │   4  11:45:15  ?                                                       │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  │                                                                        │░░  |
  └────────────────────────────────────────────────────────────────────────┘░░  |
    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  |
    Sail number (/laps): 4520                                                   |
                             ^
    Space - Finish now          Up, Down - Move the bar  F4 - Exit to the editor|
    Sail number, Enter - Name the oldest finish          F5 - Still racing      |
    Delete - Drop a waiting finish  F7 - Shorten course                         |
                                                                                |
)");
    // Both crossings are kept for the boat whose fleet counts laps, 11:40:05 and 11:45:10, and the
    // second is its finish.
    EXPECT_EQ(competitors[1].crossings, (std::vector<std::int32_t>{now + 5, now + 310}));
    EXPECT_EQ(competitors[1].laps, 2);
}

}  // namespace
}  // namespace halvex
