// The competitor editor: its screen, the keys that move between fields and
// records, what each field stores, the class lookup, the refusals of a
// handicap out of range and a finish before the start, F10 and F6; in a
// race of fleets the boat's fleet, F7 and the finish of a fleet not started.
#include "entry/competitors.h"

#include <string>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "support/race_day.h"
#include "support/screen_test.h"
#include "ui/geometry.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Each test queues its keys first and then runs the editor over them. If the keys run out while a
// field still waits, the run ends with false and the screen stays as it was at that moment, so the
// test can read the cursor, the rows and the stored record.
class CompetitorEditor : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The table holds what the lookup may trip over: a name in small letters, two unused rows
        // with blank names, one of them with a number, and one name repeated to the end of the
        // table. A blank class that was looked up by mistake could match row 4 or 5 and change a
        // handicap.
        handicapTable[1] = {"LASER", 1100};
        handicapTable[2] = {"LASER RADIAL", 1145};
        handicapTable[3] = {"mirror", 1380};
        handicapTable[4] = {"", 0};
        handicapTable[5] = {"", 950};
        for (int k = 6; k <= maxClasses; ++k) handicapTable[k] = {"TOPPER", 1365};
    }

    // Handed to the editor by reference, so after a run it holds the competitor shown last, also
    // when the editor was left.
    std::int16_t shown = 1;
    // Runs the editor from the given competitor; true when it was left.
    bool runEditor(std::int16_t first = 1) {
        shown = first;
        return run([this] { editCompetitors(shown); });
    }
    // The field (1 to 8) whose cursor shows, or 0.
    static int waitingIn() {
        // Fields 1 to 5 stand on rows 9 to 13 and fields 6 to 8 on rows 15 to 17; row 14 between
        // them is no field. Row 13 gives 13 - 8 = 5, the handicap, and row 15 gives 15 - 9 = 6,
        // the finish time.
        if (!screen.cursorShown) return 0;
        const int r = screen.cursorRow;
        if (r >= 9 && r <= 13) return r - 8;
        if (r >= 15 && r <= 17) return r - 9;
        return 0;
    }
    // A record with each typed field filled. The finish time is 12:05:09 in seconds, 43509. The
    // elapsed and corrected times are left alone, so a test that needs them sets them itself.
    static void fill(Competitor& c) {
        c.helm = "Jane Smith";
        c.crew = "Tom Smith";
        c.sailNo = "GBR 4211";
        c.boatClass = "LASER";
        c.handicap = 1100;
        c.finishTime = 12 * 3600 + 5 * 60 + 9;
        c.laps = 3;
        c.resultCode = "DNF";
    }
    // The editor starts in Helm, field 1, so field n is n - 1 Downs away and field 1 needs none.
    // The Downs really leave the fields in between, so their checks run on the way: a handicap or
    // finish time that is refused would stop the cursor there.
    std::vector<std::string> toField(int field) {
        return std::vector<std::string>(static_cast<std::size_t>(field - 1), keyCodes.down);
    }
};

TEST_F(CompetitorEditor, ShowsTheRecordInItsWindowWithTheKeyBar) {
    fill(competitors[7]);
    EXPECT_FALSE(runEditor(7));
    // The Helm field starts at column 36 and "Jane Smith" has ten characters, so the cursor waits
    // at column 46, just behind the text.
    EXPECT_EQ(screenDump(), R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                   ┌ Competitor:   7 ────────────────────┐                      |
                   │                                     │                      |
                   │ Helm        : Jane Smith            │░░                    |
                   │ Crew        : Tom Smith             │░░                    |
                   │ Sail Number*: GBR 4211              │░░                    |
                   │ Class*      : LASER                 │░░                    |
                   │ Handicap*   : 1100                  │░░                    |
                   │                                     │░░                    |
                   │ Finish Time : 12:05:09              │░░                    |
                   │ Laps        : 3                     │░░                    |
                   │ Result Code : DNF                   │░░                    |
                   └─────────────────────────────────────┘░░                    |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                    |
                F1 - Previous Competitor  F5 - Select from list                 |
                F2 - Next Competitor      F10 - Insert Current Time             |
                F4 - Exit to Menu         *required field                       |
                F3 - Finish line                                                |
                                                                                |
                                                                                |
cursor at row 9, column 46, shown
)");
    EXPECT_TRUE(spanHasColours(9, 36, 55, "15/13"));  // the Helm field being edited
    // Crew, the next row, keeps the window's colours across its whole width: only the field being
    // edited stands out.
    EXPECT_TRUE(spanHasColours(10, 22, 56, "15/3"));
    EXPECT_TRUE(spanHasColours(20, 17, 63, "7/1"));
    EXPECT_EQ(cursorVisible, flagTrue);
}

TEST_F(CompetitorEditor, KeysMoveBetweenFieldsAndRecords) {
    competitors[2].helm = "B";
    competitors[199].helm = "Y";
    const KeyCodes& k = keyCodes;
    // Builds the keys of a case that starts in a field other than Helm: first the Downs to reach
    // it, then the keys under test.
    auto then = [&](int field, std::vector<std::string> more) {
        std::vector<std::string> keys = toField(field);
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    const struct {
        const char* name;
        std::int16_t first;
        std::vector<std::string> keys;
        // Moving to another competitor keeps the field only if that competitor has a helm. From
        // field 3 of competitor 1, F2 stays in field 3 because competitor 2 is "B"; from
        // competitor 2 it goes back to field 1, as competitor 3 is blank.
        int field;  // 0 when the editor has been left
        std::int16_t competitor;
    } cases[] = {
        {"Up in Helm stays", 1, {k.up}, 1, 1},
        {"Down and Enter", 1, {k.down, k.enter}, 3, 1},
        {"Up", 1, then(4, {k.up}), 3, 1},
        {"Down to Result Code and no further", 1, then(8, {k.down, k.enter}), 8, 1},
        {"F1 at competitor 1 does nothing", 1, then(3, {k.f1}), 3, 1},
        {"F2 to a blank helm starts at Helm", 2, then(3, {k.f2}), 1, 3},
        {"F2 to a helm keeps the field", 1, then(3, {k.f2}), 3, 2},
        {"F1 to a helm keeps the field", 3, then(6, {k.f1}), 6, 2},
        {"F2 at competitor 200 does nothing", 200, {k.f2}, 1, 200},
        {"F1 from 200", 200, then(2, {k.f1}), 2, 199},
        {"F7 and F8 do nothing", 1, then(2, {k.f7, k.f8}), 2, 1},
        {"Escape leaves", 5, then(4, {k.escape}), 0, 5},
        {"F4 leaves, holding the last one shown", 1, {k.f2, k.f2, k.f4}, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard.keys(c.keys);
        const bool left = runEditor(c.first);
        // Once the editor has been left no field waits, whatever the cursor on the screen says, so
        // the result of the run decides first.
        EXPECT_EQ(left ? 0 : waitingIn(), c.field);
        EXPECT_EQ(shown, c.competitor);
        // The window's title must name the same competitor as the variable; its number takes three
        // columns, padded with blanks on the left.
        EXPECT_EQ(trimBlanks(rowText(7, 34, 36)), std::to_string(c.competitor));
    }
}

TEST_F(CompetitorEditor, EachFieldIsStoredWhenLeft) {
    const KeyCodes& k = keyCodes;
    keyboard.type("Jane Smith");
    keyboard.key(k.enter);
    keyboard.type("Tom");
    keyboard.key(k.enter);
    // Ten characters of this are "GBR 4211 a", blanks counted.
    keyboard.type("GBR 4211 and more");  // cut at ten characters
    keyboard.key(k.enter);
    keyboard.key(k.enter);  // class left empty: the first blank class has no number
    keyboard.type("1234");
    keyboard.key(k.enter);
    // Six digits fill the time, as the cursor steps over the colons by itself: "120509" becomes
    // 12:05:09.
    keyboard.type("120509");
    keyboard.key(k.enter);
    keyboard.type("2");
    keyboard.key(k.enter);
    // Letters typed into the result code are stored as capitals. F4 follows without an Enter, so
    // it must store the field it leaves before the editor ends.
    keyboard.type("dnf");
    keyboard.key(k.f4);
    ASSERT_TRUE(runEditor());
    const Competitor& c = competitors[1];
    // str() gives the stored text at its full width, here the ten characters of the name and ten
    // blanks, while trimmed() drops the padding.
    EXPECT_EQ(c.helm.str(), "Jane Smith          ");
    EXPECT_EQ(c.crew.trimmed(), "Tom");
    EXPECT_EQ(c.sailNo.str(), "GBR 4211 a");
    EXPECT_TRUE(c.boatClass.blank());
    EXPECT_EQ(c.handicap, 1234);
    EXPECT_EQ(c.finishTime, 12 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(c.laps, 2);
    EXPECT_EQ(c.resultCode.str(), "DNF");
}

TEST_F(CompetitorEditor, ResultCodeFromAFileKeepsItsSmallLettersUntilRetyped) {
    competitors[1].helm = "A";
    competitors[1].resultCode = "dsq";
    keyboard.keys(toField(8));
    // F2 leaves the field without a key typed in it. The code is stored again on the way out, and
    // it must not be turned into capitals then: only typing does that.
    keyboard.key(keyCodes.f2);
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(competitors[1].resultCode.str(), "dsq");
}

TEST_F(CompetitorEditor, LeavingTheClassLooksUpItsHandicap) {
    // clang-format off
    const struct {
        const char* typed;
        std::int16_t handicapBefore;
        std::int16_t handicapAfter;
        // True gives the two unused rows names, so that the table has no blank name left. An empty
        // class must leave the handicap alone in both kinds of table.
        bool withoutBlankClass;
    } cases[] = {
        {"laser", 0, 1100, false},
        {"Laser  Radial", 0, 1145, false},
        {"LASERRADIAL", 0, 1145, false},
        {"  topper", 0, 1365, false},
        {"mirror", 1000, 1000, false},  // a table name in small letters is never found
        {"MIRROR", 1000, 1000, false},
        {"OPTIMIST", 1000, 1000, false},
        {"", 1000, 1000, false},  // a blank class is not looked up, though unused rows are blank
        {"  ", 1000, 1000, false},
        {"", 1000, 1000, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The record is emptied for each case, so that a class or handicap of the case before
        // cannot pass for a result of this one.
        competitors[1] = {};
        competitors[1].helm = "A";
        competitors[1].handicap = c.handicapBefore;
        handicapTable[4].className = c.withoutBlankClass ? "FINN" : "";
        handicapTable[5].className = c.withoutBlankClass ? "OK" : "";
        keyboard.keys(toField(4));
        keyboard.type(c.typed);
        // F4 leaves the field too, so the lookup must run before the editor ends, not only when
        // Enter or Down moves on.
        keyboard.key(keyCodes.f4);
        ASSERT_TRUE(runEditor());
        // A class that is found replaces the handicap, while one that is not found keeps the old
        // number: "OPTIMIST" leaves the 1000 as it was.
        EXPECT_EQ(competitors[1].handicap, c.handicapAfter);
    }
}

// The keyboard hands the program code page 437 bytes: "Zoë" arrives as
// "Z", "o" and byte 137, and is stored and shown as typed.
TEST_F(CompetitorEditor, AnAccentedLetterTypedInANameIsKept) {
    keyboard.type("Zo");
    // The accented letter comes as a single key of one byte. In the crew's name below, the literal
    // is broken after "\x82" because the next letter, "e", is a hex digit and would be read into
    // the escape.
    keyboard.key("\x89");
    keyboard.key(keyCodes.enter);
    keyboard.type(
        "Ren\x82"
        "e");
    keyboard.key(keyCodes.enter);
    EXPECT_FALSE(runEditor());
    // The record keeps the bytes of code page 437; only the screen turns 137 into "ë" and 130 into
    // "é".
    EXPECT_EQ(competitors[1].helm.trimmed(), "Zo\x89");
    EXPECT_EQ(competitors[1].crew.trimmed(),
              "Ren\x82"
              "e");
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                   ┌ Competitor:   1 ────────────────────┐                      |
                   │                                     │                      |
                   │ Helm        : Zoë                   │░░                    |
                   │ Crew        : Renée                 │░░                    |
                   │ Sail Number*:                       │░░                    |
                                   ^
                   │ Class*      :                       │░░                    |
                   │ Handicap*   :                       │░░                    |
                   │                                     │░░                    |
                   │ Finish Time : 00:00:00              │░░                    |
                   │ Laps        :                       │░░                    |
                   │ Result Code :                       │░░                    |
                   └─────────────────────────────────────┘░░                    |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                    |
                F1 - Previous Competitor  F5 - Select from list                 |
                F2 - Next Competitor      F10 - Insert Current Time             |
                F4 - Exit to Menu         *required field                       |
                F3 - Finish line                                                |
                                                                                |
                                                                                |
)");
}

// The message names the class as it was typed, not in the capitals used to look it up. It refuses
// nothing: the cursor has moved on to Handicap, which stays empty because no number was found.
TEST_F(CompetitorEditor, AClassNotInTheTableSaysSoOnRow25WithoutATone) {
    competitors[1].helm = "Zoe Hart";
    keyboard.keys(toField(4));
    keyboard.type("Optimist");
    keyboard.key(keyCodes.enter);
    EXPECT_FALSE(runEditor());
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                   ┌ Competitor:   1 ────────────────────┐                      |
                   │                                     │                      |
                   │ Helm        : Zoe Hart              │░░                    |
                   │ Crew        :                       │░░                    |
                   │ Sail Number*:                       │░░                    |
                   │ Class*      : Optimist              │░░                    |
                   │ Handicap*   :                       │░░                    |
                                   ^
                   │                                     │░░                    |
                   │ Finish Time : 00:00:00              │░░                    |
                   │ Laps        :                       │░░                    |
                   │ Result Code :                       │░░                    |
                   └─────────────────────────────────────┘░░                    |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                    |
                F1 - Previous Competitor  F5 - Select from list                 |
                F2 - Next Competitor      F10 - Insert Current Time             |
                F4 - Exit to Menu         *required field                       |
                F3 - Finish line                                                |
                                                                                |
                    Class Optimist is not in the class table                    |
)");
    // An unknown class is only a remark, so it must stay silent, unlike a refused handicap or
    // finish time.
    EXPECT_TRUE(keyboard.sounds.empty());
}

TEST_F(CompetitorEditor, Row25TellsOfTheLastClassLookedUp) {
    // clang-format off
    const struct {
        const char* name;
        std::vector<std::string> classes;  // typed in turn, each left with Enter and Up
        std::string row25;
    } cases[] = {
        {"found", {"laser"}, ""},
        {"not found", {"OPTIMIST"}, "Class OPTIMIST is not in the class table"},
        {"a name in small letters is looked up in capitals", {"mirror"}, "Class mirror is not in the class table"},
        {"found after one not found", {"OPTIMIST", "laser"}, ""},
        {"blank after one not found says nothing more", {"OPTIMIST", ""},
         "Class OPTIMIST is not in the class table"},
        {"blank", {""}, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the whole test up again for each case, so that a message left on row 25 by one case
        // cannot be taken for the next one's.
        SetUp();
        competitors[1].helm = "A";
        keyboard.keys(toField(4));
        for (const std::string& typed : c.classes) {
            // Empties the field before the next class is typed; backspaces beyond the start of the
            // text do nothing.
            keyboard.keys(std::vector<std::string>(20, keyCodes.backspace));
            keyboard.type(typed);
            // Enter leaves the class and so runs its lookup, and Up comes back from Handicap for
            // the next class. Up gets through because the handicap there is either 0 or the 1100
            // of "laser", neither of which is refused.
            keyboard.keys({keyCodes.enter, keyCodes.up});
        }
        EXPECT_FALSE(runEditor());
        // Only the state after the last class is compared. "OPTIMIST" followed by a blank class
        // therefore still shows the first message, since a blank class is not looked up and does
        // not clear the row.
        EXPECT_EQ(trimBlanks(rowText(25)), c.row25);
        EXPECT_TRUE(keyboard.sounds.empty());
    }
}

// A code is kept whatever it is; leaving the field with one that is neither
// a scoring abbreviation of the racing rules nor a club duty says so on row
// 25, without a tone, until a known code is left. A note row 25 holds of
// something else stays.
TEST_F(CompetitorEditor, AResultCodeNotAScoringCodeIsKeptAndSaidOnRow25) {
    // A named type, because the cases stand in a vector that the loop below adds to.
    struct Case {
        std::string name;
        const char* stored;              // the code as a race file left it
        std::vector<std::string> typed;  // typed in turn over it, each left with Up; none: left as it was
        const char* kept;
        std::string row25;
    };
    std::vector<Case> cases = {
        {"duty OOD", "", {"OOD"}, "OOD", ""},
        {"duty DUT", "", {"DUT"}, "DUT", ""},
        {"unknown", "", {"RS"}, "RS ", "Result code RS is not a scoring code"},
        {"typed in small letters, stored in capitals", "", {"rs"}, "RS ", "Result code RS is not a scoring code"},
        {"DGM, gone from the rules", "", {"DGM"}, "DGM", "Result code DGM is not a scoring code"},
        {"blank", "", {""}, "   ", ""},
        {"known after unknown", "", {"XYZ", "DNF"}, "DNF", ""},
        {"blank after unknown", "", {"XYZ", ""}, "   ", ""},
        {"unknown after unknown", "", {"XYZ", "AB"}, "AB ", "Result code AB is not a scoring code"},
        {"known in small letters from a file", "dsq", {}, "dsq", ""},
        {"unknown in small letters from a file", "rs", {}, "rs ", "Result code rs is not a scoring code"},
    };
    // Adds one case for each scoring code, each expected to be kept and to leave row 25 empty.
    for (const char* code :
         {"DNC", "DNS", "OCS", "ZFP", "UFD", "BFD", "SCP", "NSC", "DNF", "RET", "DSQ", "DNE", "RDG", "DPI"}) {
        cases.push_back({std::string("scoring ") + code, "", {code}, code, ""});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        competitors[1].helm = "A";
        // Stands for a code read from a race file, which may be in small letters. The typed cases
        // start from a blank one.
        competitors[1].resultCode = c.stored;
        keyboard.keys(toField(8));
        // With nothing typed, Up alone leaves the field, so the check must also judge a code
        // nobody has touched: "rs" from a file is reported in its small letters and stays stored
        // that way.
        if (c.typed.empty()) keyboard.key(keyCodes.up);
        for (const std::string& typed : c.typed) {
            // A code has at most three characters, so three backspaces empty the field whatever
            // the step before left in it.
            keyboard.keys({keyCodes.backspace, keyCodes.backspace, keyCodes.backspace});
            keyboard.type(typed);
            // Up leaves the field, which stores and checks the code; Down comes back from Laps,
            // ready for the next one. In "XYZ" and then "DNF" the first puts its note on row 25
            // and the second takes it away.
            keyboard.keys({keyCodes.up, keyCodes.down});
        }
        EXPECT_FALSE(runEditor());
        // The stored code is always three wide, hence "RS " and the three blanks of an empty one.
        EXPECT_EQ(competitors[1].resultCode.str(), c.kept);
        EXPECT_EQ(trimBlanks(rowText(25)), c.row25);
        EXPECT_TRUE(keyboard.sounds.empty());
    }
}

// Leaving a known code takes away only the note of a code: what else row
// 25 holds by then (a countdown's reminder, written while a field waits)
// stays.
TEST_F(CompetitorEditor, AKnownCodeLeavesAnotherNoteOnRow25) {
    competitors[1].helm = "A";
    keyboard.keys(toField(8));
    // The function runs when its turn among the keys comes, here while Result Code waits. The
    // reminder is thus on row 25 before "DNF" is typed and the field is left.
    keyboard.call([] { centreText("ONE MINUTE: Preparatory signal flag(s) should be down", messageRow, true); });
    keyboard.type("DNF");
    keyboard.key(keyCodes.up);
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(competitors[1].resultCode.str(), "DNF");
    // Clearing the row whenever a known code is left would wipe out the reminder; the editor has
    // to tell its own note from another.
    EXPECT_EQ(trimBlanks(rowText(25)), "ONE MINUTE: Preparatory signal flag(s) should be down");
}

TEST_F(CompetitorEditor, AHandicapFoundShowsAtOnce) {
    keyboard.keys(toField(4));
    keyboard.type("laser");
    keyboard.key(keyCodes.enter);
    EXPECT_FALSE(runEditor());
    // The number is on the screen as soon as the class is left, before any key is pressed in
    // Handicap itself.
    EXPECT_EQ(rowText(13, 22, 56), "Handicap*   : 1100                 ");
    EXPECT_EQ(waitingIn(), 5);
}

TEST_F(CompetitorEditor, HandicapOutsideSixHundredToEighteenHundredIsRefused) {
    const KeyCodes& k = keyCodes;
    // clang-format off
    const struct {
        const char* typed;
        // A refused number is stored all the same: 599 stands in the record while the cursor is
        // held. An empty field and letters both give 0, which means no handicap and is let
        // through.
        std::int16_t stored;
        bool refused;
    } cases[] = {
        {"599", 599, true}, {"600", 600, false}, {"1800", 1800, false},
        {"1801", 1801, true}, {"", 0, false},    {"0", 0, false},
        {"-5", -5, false},  {"abc", 0, false},
    };
    // clang-format on
    const std::string message = "Error: Please enter a number between 600 and 1800";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        competitors[1] = {};
        competitors[1].helm = "A";
        competitors[2].helm = "B";
        // The keyboard gathers the sounds of all runs, so those of an earlier refused case must go
        // before this one is judged.
        keyboard.sounds.clear();
        keyboard.keys(toField(5));
        keyboard.type(c.typed);
        // Every key that would leave the field is lost while the number is
        // out of range.
        keyboard.keys({k.down, k.f2, k.escape});
        const bool left = runEditor();
        EXPECT_EQ(competitors[1].handicap, c.stored);
        // A refusal is shown on row 25 and heard, but it must not leave the global error state
        // set.
        EXPECT_EQ(errorFlag, 0);
        if (c.refused) {
            EXPECT_FALSE(left);
            EXPECT_EQ(waitingIn(), 5);
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(trimBlanks(rowText(25)), message);
            // Each key that is refused may sound again, so only the first tone is compared.
            EXPECT_EQ(keyboard.sounds.front(), (Sound{402, 2}));
        } else {
            EXPECT_TRUE(left);
            EXPECT_EQ(shown, 2);
            EXPECT_TRUE(keyboard.sounds.empty());
        }
    }
}

TEST_F(CompetitorEditor, CorrectingARefusedHandicapClearsTheMessageAndLetsGo) {
    competitors[1].helm = "A";
    keyboard.keys(toField(5));
    keyboard.type("1900");
    // This Enter is refused and leaves the cursor behind "1900", so four backspaces clear the
    // number before the new one is typed.
    keyboard.key(keyCodes.enter);
    keyboard.keys({keyCodes.backspace, keyCodes.backspace, keyCodes.backspace, keyCodes.backspace});
    keyboard.type("950");
    keyboard.key(keyCodes.enter);
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(competitors[1].handicap, 950);
    EXPECT_EQ(waitingIn(), 6);
    // The message must go with the fault: once 950 is accepted, row 25 is empty again.
    EXPECT_EQ(trimBlanks(rowText(25)), "");
}

TEST_F(CompetitorEditor, FinishBeforeTheStartIsRefused) {
    const KeyCodes& k = keyCodes;
    // The start is at 14:00:00, or 50400 seconds. A finish of 13:59:59 is 50399 and is refused,
    // one equal to the start is taken, and 0 means no finish yet and is not compared with the
    // start.
    startTime = 14 * 3600;
    const struct {
        const char* name;
        const char* typed;
        std::int32_t stored;
        bool refused;
    } cases[] = {
        {"one second before the start", "135959", 13 * 3600 + 59 * 60 + 59, true},
        {"at the start", "140000", 14 * 3600, false},
        {"no finish time", "000000", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        competitors[1] = {};
        competitors[1].helm = "A";
        keyboard.sounds.clear();
        keyboard.keys(toField(6));
        keyboard.type(c.typed);
        // F1 has no competitor before 1 to go to, but it still has to leave the field and so meets
        // the check. If the time is taken, Escape then ends the editor; if it is refused, both
        // keys are lost.
        keyboard.keys({k.f1, k.escape});
        const bool left = runEditor();
        // The time typed is kept in the record even when it is refused, so it can be corrected in
        // place.
        EXPECT_EQ(competitors[1].finishTime, c.stored);
        EXPECT_EQ(left, !c.refused);
        EXPECT_EQ(errorFlag, 0);
        if (c.refused) {
            EXPECT_EQ(waitingIn(), 6);
            EXPECT_EQ(trimBlanks(rowText(25)), "Error: Finishing time is before start time (14:00:00)!");
            EXPECT_EQ(keyboard.sounds.front(), (Sound{402, 2}));
        }
    }
}

TEST_F(CompetitorEditor, F10StampsTheClockUnlessTheTypedTimeIsRefused) {
    startTime = 11 * 3600;
    // The clock stands at 12:30:15.75, and the stamp drops the fraction: 45015 seconds, not 45016.
    keyboard.setClock(12 * 3600 + 30 * 60 + 15.75);
    const struct {
        const char* name;
        int field;
        const char* typed;
        std::int32_t stored;
    } cases[] = {
        {"from the Helm field", 1, "", 12 * 3600 + 30 * 60 + 15},
        {"over a passing time", 6, "1130", 12 * 3600 + 30 * 60 + 15},
        {"lost with a refused time", 6, "1030", 10 * 3600 + 30 * 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        competitors[1] = {};
        competitors[1].helm = "A";
        keyboard.keys(toField(c.field));
        keyboard.type(c.typed);
        keyboard.key(keyCodes.f10);
        EXPECT_FALSE(runEditor());
        EXPECT_EQ(competitors[1].finishTime, c.stored);
        // The stamp goes to the finish time from whatever field is being edited, and the cursor
        // stays in that field.
        EXPECT_EQ(waitingIn(), c.field);
    }
    // Reads the screen the last case left: the refused time still stands in its field, not the
    // clock's.
    EXPECT_EQ(rowText(15, 36, 43), "10:30:00");
}

TEST_F(CompetitorEditor, F6BlanksTheRecordAfterYKeepingLapsAndResultCode) {
    for (const char* answer : {"y", "n"}) {
        SCOPED_TRACE(answer);
        // Filled anew for each answer, since the "y" of the first round blanks the record.
        fill(competitors[4]);
        competitors[4].elapsedTime = 3000;
        competitors[4].correctedTime = 2700;
        // A copy, not a reference: the answer "n" is judged against the record as it was before
        // the editor ran.
        const Competitor before = competitors[4];
        keyboard.keys(toField(3));
        keyboard.key(keyCodes.f6);
        // Comes between F6 and the answer, the only moment at which the box is on the screen.
        keyboard.call([] {
            EXPECT_EQ(rowText(11, 27, 52), "┌ Delete Competitor ─────┐");
            EXPECT_EQ(rowText(13, 27, 52), "│ Are you sure you <Y/N> │");
        });
        keyboard.key(answer);
        EXPECT_FALSE(runEditor(4));
        const Competitor& c = competitors[4];
        if (answer[0] == 'y') {
            EXPECT_TRUE(c.helm.blank() && c.crew.blank() && c.sailNo.blank() && c.boatClass.blank());
            EXPECT_EQ(c.handicap, 0);
            EXPECT_EQ(c.finishTime, 0);
            EXPECT_EQ(c.elapsedTime, 0);
            EXPECT_EQ(c.correctedTime, 0);
            // Laps and result code outlive the deletion, although the helm, the boat and its times
            // are gone.
            EXPECT_EQ(c.laps, 3);
            EXPECT_EQ(c.resultCode.str(), "DNF");
            // The fields must be drawn again from the emptied record, not merely emptied in
            // memory.
            EXPECT_EQ(rowText(15, 22, 56), "Finish Time : 00:00:00             ");
        } else {
            EXPECT_EQ(c.helm, before.helm);
            EXPECT_EQ(c.finishTime, before.finishTime);
            EXPECT_EQ(rowText(9, 22, 56), "Helm        : Jane Smith           ");
        }
        EXPECT_EQ(waitingIn(), 3);  // the field and the competitor stay
        EXPECT_EQ(shown, 4);
        // The box covered this row from column 27 on, so the whole label shows that the window
        // beneath it was put back.
        EXPECT_EQ(rowText(11, 22, 34), "Sail Number*:");  // the box is gone
    }
}

TEST_F(CompetitorEditor, StarModeShowsTheHandicapAsMinutesAndSeconds) {
    starMode = flagTrue;
    competitors[1].helm = "A";
    // In star mode the number is shown as minutes and seconds: 90 is 01:30. It lies below 600, but
    // the test never enters the Handicap field, so the range check has no part in it.
    competitors[1].handicap = 90;
    keyboard.keys(toField(2));
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(rowText(13, 22, 56), "Handicap*   : 01:30                ");
}

TEST_F(CompetitorEditor, F5JumpsToTheCompetitorPickedOrStaysAfterEscape) {
    competitors[3].helm = "Cara";
    keyboard.key(keyCodes.f5);
    keyboard.keys({keyCodes.down, keyCodes.down, keyCodes.enter});
    // Enter in the list picks a competitor and returns to the editor, which goes on waiting with
    // that record shown.
    EXPECT_FALSE(runEditor(57));
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(rowText(9, 22, 56), "Helm        : Cara                 ");
    // Row 2 is empty in the editor's own screen, so anything left of the list would show here.
    EXPECT_EQ(rowText(2, 1, 80), std::string(80, ' '));  // the list is gone

    // Escape closes the list alone. The editor itself is not left, and it still shows competitor
    // 57 with the cursor in Helm.
    keyboard.keys({keyCodes.f5, keyCodes.escape});
    EXPECT_FALSE(runEditor(57));
    EXPECT_EQ(shown, 57);
    EXPECT_EQ(waitingIn(), 1);
}

TEST_F(CompetitorEditor, CursorStaysInTheFieldAcrossClockTicks) {
    competitors[1].helm = "Jane";
    // Long enough for the clock on row 1 to be redrawn while Helm waits. The fraction is not
    // shown, so 2.5 seconds after 11:00:00 it reads 11:00:02.
    keyboard.wait(2.5);
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(rowText(1, 73, 80), "11:00:02");
    EXPECT_TRUE(screen.cursorShown);
    EXPECT_EQ(screen.cursorRow, 9);
    // Drawing the clock must give the cursor back to the field: column 36 plus the four letters of
    // "Jane".
    EXPECT_EQ(screen.cursorColumn, 40);
}

// In a race of fleets the boat's fleet stands on the empty row, the label
// telling whether by its rule or put there by hand, and F7 on the key bar.
TEST_F(CompetitorEditor, ARaceOfFleetsShowsTheBoatsFleet) {
    enterRaceDay();
    // Competitor 7 is put in Junior by hand; by its rule the boat would sail in Slow.
    EXPECT_FALSE(runEditor(7));
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                   ┌ Competitor:   7 ────────────────────┐                      |
                   │                                     │                      |
                   │ Helm        : Gus Grey              │░░                    |
                                           ^
                   │ Crew        :                       │░░                    |
                   │ Sail Number*: 188001                │░░                    |
                   │ Class*      : Laser                 │░░                    |
                   │ Handicap*   : 1100                  │░░                    |
                   │ Fleet (hand): Junior                │░░                    |
                   │ Finish Time : 00:00:00              │░░                    |
                   │ Laps        :                       │░░                    |
                   │ Result Code :                       │░░                    |
                   └─────────────────────────────────────┘░░                    |
                     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                    |
                F1 - Previous Competitor  F5 - Select from list                 |
                F2 - Next Competitor      F10 - Insert Current Time             |
                F4 - Exit to Menu         *required field                       |
                F3 - Finish line          F7 - Choose Fleet                     |
                                                                                |
                                                                                |
)");
    // The fleet's row looks like the rest of the window, since it is shown there but cannot be
    // typed in.
    EXPECT_TRUE(spanHasColours(14, 22, 56, "15/3"));
    EXPECT_TRUE(spanHasColours(23, 43, 59, "7/1"));
}

// F7 offers the fleets, "By the rules" and the way back, the bar on where
// the boat is now.
TEST_F(CompetitorEditor, F7ChoosesTheBoatsFleetOrGivesItBackToTheRules) {
    const KeyCodes& k = keyCodes;
    const struct {
        const char* name;
        std::int16_t boat;
        std::vector<std::string> keys;  // in the menu
        // What the record stores after the menu: 1 to 3 for a fleet chosen by hand, or 0 when the
        // rules decide.
        std::int16_t putIn;
        const char* row14;
    } cases[] = {
        {"Enter keeps Junior", 7, {k.enter}, 3, "Fleet (hand): Junior"},
        {"back to the rules", 7, {k.down, k.enter}, 0, "Fleet (rule): Slow"},
        {"into Fast", 7, {k.up, k.up, k.enter}, 1, "Fleet (hand): Fast"},
        {"Escape leaves it", 7, {k.up, k.escape}, 3, "Fleet (hand): Junior"},
        {"a boat of the rules into Junior", 3, {k.up, k.enter}, 3, "Fleet (hand): Junior"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The race day is entered again for each case, because the choice before has changed where
        // a boat is put.
        enterRaceDay();
        keyboard.key(k.f7);
        keyboard.keys(c.keys);
        EXPECT_FALSE(runEditor(c.boat));
        EXPECT_EQ(competitors[c.boat].fleet, c.putIn);
        EXPECT_EQ(trimBlanks(rowText(14, 22, 56)), c.row14);
        EXPECT_EQ(waitingIn(), 1);
    }
    // No Enter follows, so the keys run out with the menu still open and its rows can be read.
    // Down has moved the bar from Junior to "By the rules", and row 25 tells what that choice
    // would mean for this boat.
    keyboard.keys({k.f7, k.down});
    EXPECT_FALSE(runEditor(7));
    EXPECT_EQ(trimBlanks(rowText(3)), "The fleet of competitor 7, Gus Grey");
    EXPECT_EQ(trimBlanks(rowText(25)), "Its rule puts the boat in fleet Slow");
}

TEST_F(CompetitorEditor, TheFleetFollowsTheClassAndTheHandicap) {
    enterRaceDay();
    keyboard.keys(toField(5));
    // Empties the handicap the race day gave the boat before the new one is typed.
    keyboard.keys({keyCodes.backspace, keyCodes.backspace, keyCodes.backspace});
    keyboard.type("1100");
    keyboard.key(keyCodes.up);
    // Looks at the row in the middle of the run, as the class typed next changes it again. The new
    // handicap alone has moved the boat from Fast to Slow.
    keyboard.call([] { EXPECT_EQ(rowText(14, 22, 56), "Fleet (rule): Slow                 "); });
    keyboard.keys(std::vector<std::string>(20, keyCodes.backspace));
    keyboard.type("topper");
    keyboard.key(keyCodes.enter);
    EXPECT_FALSE(runEditor(1));
    // Leaving the class looked up 1365 for "topper", and the row must show the fleet that follows
    // from the new class and handicap together.
    EXPECT_EQ(competitors[1].handicap, 1365);
    EXPECT_EQ(rowText(14, 22, 56), "Fleet (rule): Junior               ");
}

// A finish, typed or stamped, is refused for a boat whose fleet has no
// start, and one before the boat's own fleet's start, each on row 25.
TEST_F(CompetitorEditor, AFinishIsRefusedBeforeTheBoatsFleetHasStarted) {
    const KeyCodes& k = keyCodes;
    // The clock stands at 11:40:00, after all the starts these cases use.
    keyboard.setClock(11 * 3600 + 40 * 60);
    // 11:30:00 and 11:03:00, each left with Up
    const std::vector<std::string> typed = {"1", "1", "3", "0", "0", "0", k.up};
    // 11:03:00 lies between the starts of Fast at 11:00:00 and Slow at 11:05:00, so the same time
    // is taken for boat 1 and refused for boat 3: each boat is measured against its own fleet's
    // start.
    const std::vector<std::string> early = {"1", "1", "0", "3", "0", "0", k.up};
    const struct {
        const char* name;
        std::int16_t boat;
        const char* juniorName;
        bool juniorStarted;
        std::vector<std::string> keys;  // in the finish time
        // A typed time stays in the record although it is refused, but a refused stamp is never
        // written: F10 for a boat of an unstarted fleet leaves the 0.
        std::int32_t finish;
        const char* row25;  // empty when the finish is taken
        int waitsIn;        // a typed time refused holds the Up
    } cases[] = {
        {"typed, Junior not started", 5, "Junior", false, typed, 11 * 3600 + 30 * 60,
         "Error: Fleet Junior has not started", 6},
        {"stamped, Junior not started", 5, "Junior", false, {k.f10}, 0, "Error: Fleet Junior has not started", 6},
        {"an unnamed fleet", 5, "", false, {k.f10}, 0, "Error: Fleet 3 has not started", 6},
        {"stamped once Junior started", 5, "Junior", true, {k.f10}, 11 * 3600 + 40 * 60, "", 6},
        {"before Slow's start", 3, "Junior", false, early, 11 * 3600 + 3 * 60,
         "Error: Finishing time is before start time (11:05:00)!", 6},
        {"after Fast's start", 1, "Junior", false, early, 11 * 3600 + 3 * 60, "", 5},
        {"no finish time, never refused", 5, "Junior", false, {"0", "0", "0", "0", "0", "0", k.up}, 0, "", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterRaceDay();
        // Clears any finish the race day holds, so that a 0 afterwards proves that nothing was
        // stamped.
        competitors[c.boat].finishTime = 0;
        fleets[3].name = c.juniorName;
        // A start of 0 means the fleet has not started; 40200 is 11:10:00, before the clock's
        // 11:40:00, so the stamp is then taken.
        fleets[3].startTime = c.juniorStarted ? 40200.0f : 0.0f;
        keyboard.sounds.clear();
        keyboard.keys(toField(6));
        keyboard.keys(c.keys);
        EXPECT_FALSE(runEditor(c.boat));
        EXPECT_EQ(competitors[c.boat].finishTime, c.finish);
        EXPECT_EQ(trimBlanks(rowText(25)), c.row25);
        EXPECT_EQ(errorFlag, 0);
        // A stamp leaves the cursor in field 6 whether it is taken or not. A typed time ends with
        // Up, which goes to the handicap, field 5, only if the time is taken.
        EXPECT_EQ(waitingIn(), c.waitsIn);
        // Message and tone belong together: a sound is heard exactly when row 25 is expected to
        // hold an error.
        EXPECT_EQ(keyboard.sounds.empty(), *c.row25 == '\0');
        if (!keyboard.sounds.empty()) {
            EXPECT_EQ(keyboard.sounds.front(), (Sound{402, 2}));
        }
    }
}

}  // namespace
}  // namespace halvex
