// The race information form: its window, moving between the fields and the
// Exit button, leaving, and the race details it stores; the laps of the
// course and the lap rule of a race of one fleet, none in a race of fleets.
#include "entry/race_info.h"

#include <string>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "support/race_day.h"
#include "support/screen_test.h"
#include "ui/screen.h"

namespace halvex {
namespace {

// Feeds keys to the race information form and checks where it waits, what it shows and what it
// stored. The form works on global race details, among them raceName, raceDate, raceOfficer,
// startTime and fleets[1], which a test sets before the run and reads after it. A run that gives
// false left the form open and waiting, so its screen can be examined; true means that the form
// returned. Those details outlive a run, so a second run shows what the first one stored, and a
// loop of cases must reset what it compares.
class RaceInfo : public ScreenTest {
protected:
    bool runForm() {
        return run([] { editRaceInfo(); });
    }
    // Where the form waits: the field whose cursor shows, or the Exit
    // button while it is highlighted (two rows lower in a race of one
    // fleet, which has its laps on the form).
    static std::string waitingIn() {
        // The row has to follow the kind of race. In a race of one fleet row 15 holds the Laps
        // field, whose text also starts in column 35 and could be highlighted while edited, so
        // looking there would take Laps for Exit.
        if (coloursAt(raceHasFleets() ? 15 : 17, 35) == "15/13") return "Exit";
        const char* const names[] = {"Name", "Date", "Officer", "Start", "Laps", "Lap rule"};
        // The fields stand on rows 11 to 16 in the order of the names, so row 14 gives names[3],
        // "Start". The cursor must also be shown, as a hidden one still has a row.
        if (screen.cursorShown && screen.cursorRow >= 11 && screen.cursorRow <= 16) {
            return names[screen.cursorRow - 11];
        }
        // The dump goes into the result so that a failed comparison prints the whole screen.
        return "nowhere:\n" + screenDump();
    }
};

TEST_F(RaceInfo, WindowWithTheFourLabelsAndExit) {
    // The other details keep their defaults, a race of one fleet, which is why the Laps and Lap
    // rule rows appear. In the second picture a letter stands for a pair of colours listed at the
    // end: h is the field being edited, w the window and d its shadow. The ^ under the Name row
    // marks the cursor.
    raceDate = "12 May";
    EXPECT_FALSE(runForm());
    // The Name field is being edited: highlighted, with the cursor in it.
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
                  ┌ Race Information ──────────────────────┐                    |
                  │                                        │                    |
                  │ Name        :                          │░░                  |
                                  ^
                  │ Date        : 12 May                   │░░                  |
                  │ Race Officer:                          │░░                  |
                  │ Start Time  : 11:00:00                 │░░                  |
                  │ Laps        :    (blank: not counted)  │░░                  |
                  │ Lap rule    : As written               │░░                  |
                  │               Exit                     │░░                  |
                  └────────────────────────────────────────┘░░                  |
                    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                  |
                                                                                |
                    F5 - Fleets                                                 |
                                                                                |
                                                                                |
                                                                                |
                                                                                |
)",
                 R"(
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwssssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwssssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwhhhhhhhhhhhhhhhhhhhhhhhhhwddssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssss|
sssssssssssssssssswwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwddssssssssssssssssss|
ssssssssssssssssssssddddddddddddddddddddddddddddddddddddddddddssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
sssssssssssssssssssskkkkkkkkkkksssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
)",
                 {{'d', "0/1"}, {'h', "15/13"}, {'k', "7/1"}, {'s', "15/1"}, {'w', "15/3"}});
}

TEST_F(RaceInfo, KeysMoveBetweenTheFieldsAndExit) {
    const KeyCodes& k = keyCodes;
    // Six Downs, one for each field of a race of one fleet: Name, Date, Officer, Start, Laps and
    // Lap rule.
    const std::vector<std::string> toExit = {k.down, k.down, k.down, k.down, k.down, k.down};
    // Puts the way to Exit in front of the keys under test, on a copy, so that toExit can be used
    // again.
    auto onExit = [&](std::vector<std::string> more) {
        std::vector<std::string> keys = toExit;
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    // Escape and F4 leave the form from a field but do nothing on Exit, where Enter leaves. The
    // race details are not reset between these cases; the only one that types into a field, the
    // refused hour 99, stands last, so nothing typed reaches another case.
    const struct {
        const char* name;
        std::vector<std::string> keys;
        const char* where;  // "left" when the form has returned
    } cases[] = {
        {"Up in Name stays", {k.up}, "Name"},
        {"Down", {k.down}, "Date"},
        {"Enter", {k.enter, k.enter}, "Officer"},
        {"Up", {k.down, k.down, k.up}, "Date"},
        {"Down to Start Time", {k.down, k.down, k.down}, "Start"},
        {"Down from Start Time", {k.down, k.down, k.down, k.down}, "Laps"},
        {"Enter from Laps", {k.down, k.down, k.down, k.down, k.enter}, "Lap rule"},
        {"Down from Lap rule", toExit, "Exit"},
        {"Enter from Lap rule", {k.down, k.down, k.down, k.down, k.down, k.enter}, "Exit"},
        {"Down on Exit stays", onExit({k.down}), "Exit"},
        {"Escape on Exit does nothing", onExit({k.escape}), "Exit"},
        {"F4 on Exit does nothing", onExit({k.f4}), "Exit"},
        {"a letter on Exit does nothing", onExit({"x"}), "Exit"},
        {"Up from Exit", onExit({k.up}), "Lap rule"},
        {"Up from Laps", {k.down, k.down, k.down, k.down, k.up}, "Start"},
        {"Enter on Exit leaves", onExit({k.enter}), "left"},
        {"Escape after Escape on Exit still stays", onExit({k.escape, k.escape}), "Exit"},
        {"F1 in Name edits it again", {k.f1}, "Name"},
        {"F2, F6 to F8 and F10 in Date", {k.down, k.f2, k.f6, k.f7, k.f8, k.f10}, "Date"},
        {"F3 in Start Time", {k.down, k.down, k.down, k.f3}, "Start"},
        {"Escape in Name leaves", {k.escape}, "left"},
        {"F4 in Officer leaves", {k.down, k.down, k.f4}, "left"},
        {"Escape in Start Time leaves", {k.down, k.down, k.down, k.escape}, "left"},
        {"a refused hour holds Down", {k.down, k.down, k.down, "9", "9", k.down}, "Start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard.keys(c.keys);
        const bool left = runForm();
        // waitingIn is asked only while the form is open. Once it has returned, the screen no
        // longer tells where it waits.
        EXPECT_EQ(left ? std::string("left") : waitingIn(), c.where);
    }
}

TEST_F(RaceInfo, ExitIsHighlightedOnlyWhileOnIt) {
    const KeyCodes& k = keyCodes;
    keyboard.keys({k.down, k.down, k.down, k.down, k.down, k.down});
    // The call is queued like a key, so its checks run inside the form, at the moment the six
    // Downs have been handled. After the run it would be too late, as the Up below has left Exit
    // by then.
    keyboard.call([] {
        EXPECT_TRUE(spanHasColours(17, 35, 38, "15/13"));
        EXPECT_FALSE(screen.cursorShown);
    });
    // One and a half seconds are enough for the clock to be drawn at least once while Exit is
    // highlighted.
    keyboard.wait(1.5);  // and no clock tick brings it back
    keyboard.call([] { EXPECT_FALSE(screen.cursorShown); });
    keyboard.key(k.up);
    EXPECT_FALSE(runForm());
    EXPECT_TRUE(spanHasColours(17, 35, 38, "15/3"));
    // Leaving Exit must do two things: give the word its window colours again and bring the cursor
    // back into the last field.
    EXPECT_EQ(waitingIn(), "Lap rule");
}

TEST_F(RaceInfo, CursorStaysInTheFieldAcrossClockTicks) {
    raceName = "Spring";
    // Two whole seconds pass, so the clock goes from 11:00:00 to 11:00:02 and is drawn in the top
    // right corner between waits for a key. The cursor has to be back in the field afterwards.
    keyboard.wait(2.5);
    EXPECT_FALSE(runForm());
    EXPECT_EQ(cursorVisible, flagTrue);
    EXPECT_TRUE(screen.cursorShown);
    EXPECT_EQ(screen.cursorRow, 11);
    // The field starts in column 35 and "Spring" takes columns 35 to 40, so the cursor waits in
    // column 41, behind the stored text.
    EXPECT_EQ(screen.cursorColumn, 41);
    EXPECT_EQ(rowText(1, 73, 80), "11:00:02");
}

TEST_F(RaceInfo, TypedValuesAreStoredAndShownWhenReopened) {
    const KeyCodes& k = keyCodes;
    keyboard.type("Spring Cup");
    keyboard.key(k.down);
    keyboard.type("12 May");
    keyboard.key(k.enter);
    keyboard.type("J Smith");
    keyboard.key(k.down);
    // Only digits are typed; the colons belong to the field. The seconds are not typed and stay
    // 00.
    keyboard.type("1430");
    // Four Enters from the Start Time: to Laps, to Lap rule, to Exit, and the last one leaves.
    keyboard.keys({k.enter, k.enter, k.enter, k.enter});
    // An assertion rather than an expectation: if the form had not returned, the checks below
    // would say nothing about a finished entry.
    ASSERT_TRUE(runForm());
    EXPECT_EQ(raceName, "Spring Cup");
    EXPECT_EQ(raceDate, "12 May");
    EXPECT_EQ(raceOfficer, "J Smith");
    EXPECT_EQ(startTime, 14 * 3600 + 30 * 60);

    // A second run without keys opens the form again and leaves it waiting, so the rows show what
    // was stored.
    EXPECT_FALSE(runForm());
    EXPECT_EQ(rowText(11, 21, 59), "Name        : Spring Cup               ");
    EXPECT_EQ(rowText(12, 21, 59), "Date        : 12 May                   ");
    EXPECT_EQ(rowText(13, 21, 59), "Race Officer: J Smith                  ");
    EXPECT_EQ(rowText(14, 21, 42), "Start Time  : 14:30:00");
}

TEST_F(RaceInfo, LeavingAFieldStoresItWhateverTheKey) {
    const KeyCodes& k = keyCodes;
    // A field is stored when it is left, by whatever key, and one that was never entered is not
    // touched. In the first case the form is left from Date, so the officer keeps the blanks
    // around Bob; in the others the Officer field is entered and they go. Typing 09 over 11:00:00
    // changes the hour alone and gives 9 * 3600 = 32400.
    const struct {
        const char* name;
        std::vector<std::string> keys;
        const char* date;
        const char* officer;
        // Seconds since midnight, 39600 being 11:00:00. Whole seconds of a day are exact in a
        // float, so comparing with EXPECT_EQ holds.
        float start;
    } cases[] = {
        {"Escape in Date keeps the typed date", {k.down, "1", "2", k.escape}, "12", "  Bob  ", 39600},
        {"F4 in Start Time keeps the typed time", {k.up, k.down, k.down, k.down, "0", "9", k.f4}, "", "Bob", 32400},
        {"blanks around a stored text go", {k.down, k.down, k.escape}, "", "Bob", 39600},
        {"F1 keeps the typed text too", {k.down, k.down, "!", k.f1, k.escape}, "", "Bob!", 39600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The details are set again for every case, because the form stores into them and the next
        // case would start from the last one's values.
        raceDate = "";
        raceOfficer = "  Bob  ";
        startTime = 39600;
        keyboard.keys(c.keys);
        ASSERT_TRUE(runForm());
        EXPECT_EQ(raceDate, c.date);
        EXPECT_EQ(raceOfficer, c.officer);
        EXPECT_EQ(startTime, c.start);
    }
}

TEST_F(RaceInfo, LongNameIsShownWholeButCutOnceEdited) {
    const std::string name = "The Annual Autumn Pursuit Race of the Club";  // 42 characters
    raceName = name;
    // Checked before any key is handled. The 42 characters run from column 35 to 76, over the
    // window's right border in column 60, since the name is first drawn uncut.
    keyboard.call([&] { EXPECT_EQ(rowText(11, 35, 76), name); });
    keyboard.key(keyCodes.escape);
    ASSERT_TRUE(runForm());
    // Escape alone is enough to cut the name. The field holds 25 characters, and leaving it stores
    // what it holds: "The Annual Autumn Pursuit".
    EXPECT_EQ(raceName, name.substr(0, 25));

    EXPECT_FALSE(runForm());
    // The cut name ends in column 59, so the border in column 60 is whole again.
    EXPECT_EQ(rowText(11, 35, 60), name.substr(0, 25) + "│");
}

TEST_F(RaceInfo, EmptyNameStaysEmpty) {
    // Down leaves the Name field without typing. What is stored must be an empty text and not the
    // blanks that fill the field on the screen.
    keyboard.keys({keyCodes.down, keyCodes.escape});
    ASSERT_TRUE(runForm());
    EXPECT_EQ(raceName, "");
}

// F5 opens the fleets screen from any field; the first fleet's start is
// the form's Start Time, so one typed there shows here on the way back.
TEST_F(RaceInfo, F5OpensTheFleetsAndBackInTheSameField) {
    const KeyCodes& k = keyCodes;
    // F5 is pressed in Date and not in Name, so that coming back to the same field differs from
    // starting again at the first one.
    keyboard.keys({k.down, k.f5});
    keyboard.call([] { EXPECT_EQ(rowText(3, 2, 12), "┌ Fleets ──"); });
    keyboard.keys({k.down, k.down, k.down});  // the first fleet's start
    keyboard.type("0930");
    keyboard.key(k.f4);
    // F4 closed the fleets screen only; the form is still open, hence false. It must also have
    // drawn its own rows again, with the new start in row 14.
    EXPECT_FALSE(runForm());
    EXPECT_EQ(startTime, 9 * 3600 + 30 * 60);
    EXPECT_EQ(rowText(14, 21, 42), "Start Time  : 09:30:00");
    EXPECT_EQ(waitingIn(), "Date");
}

// The laps and the lap rule belong to the race's one fleet. The rule is a
// field of choices: the first letters of one choose it, blank keeps it,
// and a text that names none holds the cursor with the choices on row 25.
TEST_F(RaceInfo, TheLapsAndTheLapRuleOfARaceOfOneFleet) {
    const KeyCodes& k = keyCodes;
    const std::vector<std::string> toLaps = {k.down, k.down, k.down, k.down};
    // Puts the four Downs that lead to Laps in front of a case's keys. Within the table this name
    // is the lambda, while c.keys below is the list it built.
    const auto keys = [&](std::vector<std::string> more) {
        std::vector<std::string> all = toLaps;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // This line stands on row 25 while the form waits in the Lap rule field and is gone once it is
    // on Exit. Its last words name the rule that a blank keeps, here the one of a fresh fleet.
    const std::string choices = "Lap rule: As written, Same rating or Lapped behind; blank keeps As written";
    const struct {
        const char* name;
        std::vector<std::string> keys;
        std::int16_t laps;
        LapRule rule;
        const char* where;
        std::string row25;
    } cases[] = {
        {"laps typed", keys({"3", k.enter}), 3, LapRule::asWritten, "Lap rule", choices},
        {"laps blank are not counted", keys({k.enter}), 0, LapRule::asWritten, "Lap rule", choices},
        {"S chooses the same-rating rule", keys({"2", k.enter, "s", k.enter}), 2, LapRule::sameRating, "Exit", ""},
        {"lapped in any case", keys({k.enter, "L", "a", "P", "p", k.down}), 0, LapRule::lappedBehind, "Exit", ""},
        {"a text that names no rule holds the cursor", keys({k.enter, "x", k.enter}), 0, LapRule::asWritten, "Lap rule",
         choices},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The form writes the laps and the rule into fleets[1], and they would last into the next
        // case: without the reset the 3 laps of the first case would still be there when the
        // second expects 0.
        fleets[1] = Fleet{};
        keyboard.keys(c.keys);
        EXPECT_FALSE(runForm());
        EXPECT_EQ(fleets[1].courseLaps, c.laps);
        EXPECT_EQ(fleets[1].lapRule, c.rule);
        EXPECT_EQ(waitingIn(), c.where);
        // Trimmed so that an empty row 25 compares equal to the empty text.
        EXPECT_EQ(trimBlanks(rowText(25)), c.row25);
    }

    // Now the other way round: the values are set in the fleet and the form has to show them, with
    // the rule written out in full.
    fleets[1].courseLaps = 12;
    fleets[1].lapRule = LapRule::lappedBehind;
    EXPECT_FALSE(runForm());
    EXPECT_EQ(rowText(15, 21, 59), "Laps        : 12 (blank: not counted)  ");
    EXPECT_EQ(rowText(16, 21, 59), "Lap rule    : Lapped behind            ");
}

// A race of fleets sets each fleet's laps in the fleets screen: the form
// keeps its four fields, and Down from the Start Time goes to Exit.
TEST_F(RaceInfo, ARaceOfFleetsHasNoLapsOnTheForm) {
    enterRaceDay();
    // The fourth Down leaves the Start Time. In a race of one fleet it would land in Laps, on the
    // same row 15 that holds Exit here.
    keyboard.keys({keyCodes.down, keyCodes.down, keyCodes.down, keyCodes.down});
    EXPECT_FALSE(runForm());
    EXPECT_EQ(waitingIn(), "Exit");
    // The window is two rows shorter, with Exit on row 15 and the lower border on row 16, but the
    // F5 hint below stays on row 21.
    EXPECT_EQ(rowText(15, 19, 60), "│               Exit                     │");
    EXPECT_EQ(rowText(16, 19, 60), "└────────────────────────────────────────┘");
    EXPECT_EQ(trimBlanks(rowText(21)), "F5 - Fleets");
}

}  // namespace
}  // namespace halvex
