// The fleets screen: its window of fleets and start set-up, the fields the
// cursor moves through as each fleet's rule has them, what each field takes
// and refuses, adding, removing and ordering the fleets with the boats put
// in them by hand, and the boats each fleet holds; the laps of a fleet's
// course and its lap rule in the box F3 opens.
#include "entry/fleets.h"

#include <string>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "support/race_day.h"
#include "support/screen_test.h"

namespace halvex {
namespace {

// The keys of one case, then those of the next step.
std::vector<std::string> then(std::vector<std::string> keys, const std::vector<std::string>& more) {
    // The keys come by value, so the list a case hands in stays as it is and a longer one is
    // returned. then(downs(2), {"c", k.down}) gives Down, Down, c, Down: two fields on, one letter
    // typed, and the field left.
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Tests here queue keys first, then run the screen, then look at what it left in the window and in
// the shared race data. A check that has to see the screen between two keys goes into the same
// queue with keyboard.call.
class FleetsScreen : public ScreenTest {
protected:
    // True means the screen was left, as F4 does. False means the keys ran out while it still
    // waited for one, so the window stands as the user would see it and its rows, colours and
    // cursor can be checked.
    bool runScreen() {
        return run([] { editFleets(); });
    }
    // One Down moves one field on, so n is also the number of a field, counted from 0 at the first
    // fleet's name. On the race day Fast has fields 0 to 5, Slow 6 to 11, Junior 12 to 16, and the
    // set-up below them 17 to 20.
    static std::vector<std::string> downs(int n) {
        return std::vector<std::string>(static_cast<std::size_t>(n), keyCodes.down);
    }
    static std::string row25() { return trimBlanks(rowText(25)); }
};

TEST_F(FleetsScreen, TheRaceDaysFleetsAndItsStartsInOneWindow) {
    enterRaceDay();
    // These four values differ from those the next test shows for a fresh race: 5 minutes, P, At
    // once and No. A screen that drew its defaults in place of what is stored would not match.
    raceSetUp.sequenceMinutes = 10;
    raceSetUp.preparatoryFlag = PreparatoryFlag::iAndZ;
    raceSetUp.recalledFleet = RecalledFleet::startsAfterLast;
    raceSetUp.fleetsScoredTogether = flagTrue;
    // Fast's name, flag, rule, lowest and highest handicap and start, Slow's
    // six, then Junior's name, flag, rule and its classes.
    keyboard.keys(downs(15));
    EXPECT_FALSE(runScreen());
    // The first picture is the text, with a caret under the row where the cursor stands: column
    // 31, as the classes start at 15 and "Topper, optimist" has 16 characters. The second has one
    // letter per cell for its colours; the run of h is the field being edited.
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
 ┌ Fleets ──────────────────────────────────────────────────────────────────┐   |
 │   Name                  Class flag  Rule         Start     Boats         │   |
 │ 1 Fast                  Flag 1      Handicaps    11:00:00      2         │░░ |
 │   Lowest PN:       Highest PN: 1049  (blank or 0 leaves that end open)   │░░ |
 │ 2 Slow                  Flag 2      Handicaps    11:05:00      3         │░░ |
 │   Lowest PN: 1050  Highest PN:       (blank or 0 leaves that end open)   │░░ |
 │ 3 Junior                Flag 3      Classes      11:10:00      3         │░░ |
 │   Classes: Topper, optimist                                              │░░ |
                              ^
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │ Sequence        : 10 minutes        Preparatory flag      : I and Z      │░░ |
 │ Recalled fleet  : After the last    Fleets scored together: Yes          │░░ |
 └──────────────────────────────────────────────────────────────────────────┘░░ |
   ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ |
         F5 - Add Fleet        F7 - Move Fleet Up      F4 - Exit                |
         F6 - Remove Fleet     F8 - Move Fleet Down    F3 - Laps                |
                                                                                |
                                                                                |
)",
                 R"(
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwsss|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwsss|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
swwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdds|
sssdddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddds|
ssssssssskkkkkkkkkkkkkksssssssskkkkkkkkkkkkkkkkkksssssskkkkkkkkkssssssssssssssss|
ssssssssskkkkkkkkkkkkkkkkkssssskkkkkkkkkkkkkkkkkkkksssskkkkkkkkkssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss|
)",
                 {{'d', "0/1"}, {'h', "15/13"}, {'k', "7/1"}, {'s', "15/1"}, {'w', "15/3"}});
}

// A race of one fleet, as every race starts, shows that fleet; F5 adds the
// next, to be named at once, and every boat is still in the first.
TEST_F(FleetsScreen, F5AddsAFleetAfterTheOthersWithNoStart) {
    // Without enterRaceDay there is one fleet, with the rule Other boats. The added fleet has the
    // same rule, so both could take these two boats; the first keeps them, and the counts must
    // read 2 and 0.
    competitors[1].helm = "Ann";
    competitors[1].handicap = 1100;
    competitors[2].helm = "Bob";
    keyboard.key(keyCodes.f5);
    EXPECT_FALSE(runScreen());
    EXPECT_EQ(fleetCount, 2);
    // A new fleet is a blank one, its start included: the 0 shows as 00:00:00 and is not copied
    // from the first fleet's 11:00:00. The cursor waits in its empty name, at column 6.
    EXPECT_EQ(fleets[2], Fleet{});
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
 ┌ Fleets ──────────────────────────────────────────────────────────────────┐   |
 │   Name                  Class flag  Rule         Start     Boats         │   |
 │ 1                                   Other boats  11:00:00      2         │░░ |
 │   The boats no other fleet's rule takes                                  │░░ |
 │ 2                                   Other boats  00:00:00      0         │░░ |
     ^
 │   The boats no other fleet's rule takes                                  │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │ Sequence        : 5  minutes        Preparatory flag      : P            │░░ |
 │ Recalled fleet  : At once           Fleets scored together: No           │░░ |
 └──────────────────────────────────────────────────────────────────────────┘░░ |
   ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ |
         F5 - Add Fleet        F7 - Move Fleet Up      F4 - Exit                |
         F6 - Remove Fleet     F8 - Move Fleet Down    F3 - Laps                |
                                                                                |
                                                                                |
)");
}

TEST_F(FleetsScreen, TheCursorMovesThroughTheFieldsEachRuleHas) {
    enterRaceDay();
    const KeyCodes& k = keyCodes;
    const struct {
        const char* name;
        // Pressed from Fast's name, where the screen opens. The last two cases retype the rule,
        // and the next field changes with it: Classes leads to row 6, Other boats passes that row
        // and leads to the start. The 21 Downs end in field 20, as no field follows it.
        std::vector<std::string> keys;
        // Fleet f has its name on row 3 + 2 * f and what its rule needs on the row below, so
        // Junior, the third, is on rows 9 and 10. "Fast" starts at column 6 and has four letters,
        // which puts the cursor at 10.
        int row, column;  // where the cursor waits: the end of a field's text
    } cases[] = {
        {"Fast's name", {}, 5, 10},
        {"Up there stays", {k.up}, 5, 10},
        {"its class flag", {k.down}, 5, 34},
        {"Enter to its rule, blank while edited", {k.down, k.enter}, 5, 40},
        {"its lowest handicap, blank", downs(3), 6, 17},
        {"its highest", downs(4), 6, 39},
        {"its start, at the first digit", downs(5), 5, 53},
        {"Slow's name", downs(6), 7, 10},
        {"Junior's classes", downs(15), 10, 31},
        {"Junior's start", downs(16), 9, 53},
        {"Up from the set-up to Junior's start", then(downs(17), {k.up}), 9, 53},
        {"the sequence", downs(17), 18, 22},
        {"the preparatory flag", downs(18), 18, 64},
        {"where a recall starts", downs(19), 19, 22},
        {"fleets scored together, and no further", downs(21), 19, 64},
        {"a rule made Classes has its classes next", then(downs(2), {"c", k.down}), 6, 15},
        {"a rule made Other boats has none", then(downs(2), {"o", k.down}), 5, 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard.keys(c.keys);
        EXPECT_FALSE(runScreen());
        EXPECT_TRUE(screen.cursorShown);
        EXPECT_EQ(screen.cursorRow, c.row);
        EXPECT_EQ(screen.cursorColumn, c.column);
        // The next case needs the race day as it was, since a retyped rule changes which fields
        // follow it. The first case has the call above the table.
        enterRaceDay();
    }
}

// Fleet 1 stays as it was: a race whose first fleet was never touched is
// saved as before fleets.
TEST_F(FleetsScreen, EachFieldIsStoredWhenLeft) {
    const KeyCodes& k = keyCodes;
    // F5 adds fleet 2 and puts the cursor in its name, so the rest is typed straight down the
    // fields with Enter between them. After the start of this last fleet come the four fields of
    // the set-up.
    keyboard.key(k.f5);
    keyboard.type("Junior");
    keyboard.key(k.enter);
    keyboard.type("Flag 3");
    keyboard.key(k.enter);
    keyboard.type("c");
    keyboard.key(k.enter);
    keyboard.type("Topper, Optimist");
    keyboard.key(k.enter);
    // Six digits without colons fill the start: 111000 becomes 11:10:00, stored as seconds since
    // midnight, 11 * 3600 + 10 * 60 = 40200.
    keyboard.type("111000");
    keyboard.key(k.enter);
    keyboard.type("3");
    keyboard.key(k.enter);
    keyboard.type("b");
    keyboard.key(k.enter);
    keyboard.type("af");
    keyboard.key(k.enter);
    keyboard.type("y");
    // No Enter follows the y: F4 has to store the field the cursor is in before it leaves the
    // screen.
    keyboard.key(k.f4);
    ASSERT_TRUE(runScreen());
    Fleet first;
    // An untouched first fleet is not quite a blank Fleet: it has the default start, where a blank
    // one has 0.
    first.startTime = defaultStartTime;
    EXPECT_EQ(fleets[1], first);
    const Fleet& junior = fleets[2];
    EXPECT_EQ(junior.name.str(), "Junior              ");
    EXPECT_EQ(junior.classFlag.str(), "Flag 3    ");
    EXPECT_EQ(junior.rule, FleetRule::classes);
    EXPECT_EQ(junior.classes, "Topper, Optimist");
    EXPECT_EQ(junior.startTime, 11 * 3600 + 10 * 60);
    EXPECT_EQ(raceSetUp.sequenceMinutes, 3);
    EXPECT_EQ(raceSetUp.preparatoryFlag, PreparatoryFlag::black);
    EXPECT_EQ(raceSetUp.recalledFleet, RecalledFleet::startsAfterLast);
    EXPECT_EQ(raceSetUp.fleetsScoredTogether, flagTrue);
}

// A field of choices is blank while the cursor is in it and row 25 names
// its choices; the first letters of one choose it, blank keeps the value,
// and anything else is refused there with a beep, the cursor held.
TEST_F(FleetsScreen, AFieldOfChoicesTakesTheFirstLettersOfOne) {
    using Value = int (*)();
    // These lambdas capture nothing, so they convert to plain function pointers and can stand in
    // the table. Each reads the shared race data when it is called, after the screen has run, and
    // turns values of different types into int for one comparison.
    const Value rule = [] { return static_cast<int>(fleets[1].rule); };
    const Value minutes = [] { return static_cast<int>(raceSetUp.sequenceMinutes); };
    const Value flag = [] { return static_cast<int>(raceSetUp.preparatoryFlag); };
    const Value recall = [] { return static_cast<int>(raceSetUp.recalledFleet); };
    const Value together = [] { return static_cast<int>(raceSetUp.fleetsScoredTogether); };
    const int handicaps = static_cast<int>(FleetRule::handicaps);
    const int iAndZ = static_cast<int>(PreparatoryFlag::iAndZ);
    const int atOnce = static_cast<int>(RecalledFleet::startsAtOnce);
    // clang-format off
    const struct {
        int field;  // Downs from Fast's name
        const char* typed;
        Value value;
        int stored;
        const char* refusal;  // row 25 when refused
    } cases[] = {
        {2, "c", rule, static_cast<int>(FleetRule::classes), nullptr},
        {2, "HANDICAPS", rule, handicaps, nullptr},
        {2, "o", rule, static_cast<int>(FleetRule::otherBoats), nullptr},
        {2, "", rule, handicaps, nullptr},
        {2, "x", rule, handicaps, "Rule: Other boats, Classes or Handicaps; blank keeps Handicaps"},
        {17, "1", minutes, 10, nullptr},
        {17, "3", minutes, 3, nullptr},
        {17, "4", minutes, 5, "Minutes of the sequence: 3, 5 or 10; blank keeps 5"},
        {18, "b", flag, static_cast<int>(PreparatoryFlag::black), nullptr},
        {18, "i", flag, static_cast<int>(PreparatoryFlag::i), nullptr},
        {18, "iz", flag, iAndZ, nullptr},
        {18, "i and z", flag, iAndZ, nullptr},
        {18, "I a", flag, iAndZ, nullptr},
        {18, "q", flag, static_cast<int>(PreparatoryFlag::p),
         "Preparatory flag: P, I, Z, U, Black flag or I and Z; blank keeps P"},
        {19, "af", recall, static_cast<int>(RecalledFleet::startsAfterLast), nullptr},
        {19, "at", recall, atOnce, nullptr},
        {19, "a", recall, atOnce, "A recalled fleet starts again: At once or After the last; blank keeps At once"},
        {20, "y", together, flagTrue, nullptr},
        {20, "No", together, flagFalse, nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\" in field " + std::to_string(c.field));
        resetRaceData();
        enterRaceDay();
        keyboard.sounds.clear();
        keyboard.keys(downs(c.field));
        // This runs while the cursor waits in the field, before anything is typed. The choices are
        // on row 25 by then, in colours 15/1, where a refusal has 15/13.
        keyboard.call([] {
            EXPECT_FALSE(row25().empty());
            EXPECT_TRUE(spanHasColours(25, 1, 80, "15/1"));
        });
        keyboard.type(c.typed);
        keyboard.key(keyCodes.down);
        EXPECT_FALSE(runScreen());
        EXPECT_EQ(c.value(), c.stored);
        if (c.refusal != nullptr) {
            EXPECT_EQ(row25(), c.refusal);
            EXPECT_TRUE(spanHasColours(25, 1, 80, "15/13"));
            // The parentheses around the vector keep the macro from splitting its arguments at the
            // comma inside the braces. One sound in the list means that a refusal beeps once.
            EXPECT_EQ(keyboard.sounds, (std::vector<Sound>{{0, 0}}));
            EXPECT_EQ(rowText(screen.cursorRow, screen.cursorColumn, screen.cursorColumn + 1), "  ");
        } else {
            EXPECT_TRUE(keyboard.sounds.empty());
            EXPECT_TRUE(spanHasColours(25, 1, 80, "15/1"));
        }
    }
}

TEST_F(FleetsScreen, AHandicapRangeTakesPortsmouthNumbersOrAnOpenEnd) {
    // clang-format off
    const struct {
        const char* typed;
        // The number is stored before its range is tested, so even a refused 599 or -5 is found in
        // the fleet. What a refusal holds back is the cursor, not the value.
        std::int16_t stored;
        bool refused;
    } cases[] = {
        {"599", 599, true}, {"600", 600, false}, {"1800", 1800, false}, {"1801", 1801, true},
        {"0", 0, false},    {"", 0, false},      {"-5", -5, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        enterRaceDay();
        keyboard.sounds.clear();
        keyboard.keys(downs(3));  // Fast's lowest handicap
        keyboard.type(c.typed);
        // Down tries to leave the field and F4 the screen. After 600 both succeed and the run
        // returns true; after 599 neither does, and the run ends with the cursor still on row 6.
        keyboard.keys({keyCodes.down, keyCodes.f4});
        const bool left = runScreen();
        EXPECT_EQ(fleets[1].lowestHandicap, c.stored);
        EXPECT_EQ(errorFlag, 0);
        EXPECT_EQ(left, !c.refused);
        if (c.refused) {
            EXPECT_EQ(row25(), "Error: Please enter a number between 600 and 1800");
            EXPECT_EQ(keyboard.sounds.front(), (Sound{402, 2}));
            EXPECT_EQ(screen.cursorRow, 6);
        }
    }
}

// The boats column and row 24 follow each rule as it is edited: a boat no
// rule takes sails in the first fleet.
TEST_F(FleetsScreen, TheBoatsEachFleetHoldsFollowItsRule) {
    enterRaceDay();
    const auto boats = [](int fleet) { return trimBlanks(rowText(3 + 2 * fleet, 63, 67)); };
    keyboard.keys(downs(4));  // Fast's highest handicap
    keyboard.keys({keyCodes.backspace, keyCodes.backspace, keyCodes.backspace, keyCodes.backspace});
    keyboard.type("1100");
    keyboard.key(keyCodes.down);
    // Fast now goes up to 1100 and Slow starts at 1050, so both ranges take a handicap of 1100.
    // The first of the two fleets has the boat, and the counts go from 2 and 3 to 3 and 2.
    keyboard.call([&] {
        EXPECT_EQ(boats(1), "3");  // the Laser of 1100 as well
        EXPECT_EQ(boats(2), "2");
        EXPECT_EQ(trimBlanks(rowText(24)), "");
    });
    // The Down above left the cursor in Fast's start, field 5, so four more reach field 9, Slow's
    // lowest handicap.
    keyboard.keys(downs(4));  // Slow's lowest
    keyboard.keys({keyCodes.backspace, keyCodes.backspace, keyCodes.backspace, keyCodes.backspace});
    keyboard.type("1150");
    keyboard.key(keyCodes.up);
    EXPECT_FALSE(runScreen());
    // Between 1100 and 1150 there is now a gap, and the two boats Slow had fall into it. They are
    // counted with Fast, 3 + 2 = 5, and Slow has none. Junior goes by class and keeps its 3.
    EXPECT_EQ(boats(1), "5");
    EXPECT_EQ(boats(2), "0");
    EXPECT_EQ(boats(3), "3");
    EXPECT_EQ(trimBlanks(rowText(24)), "2 boats no rule takes sail in the first fleet, Fast");
}

// Boats put in a fleet by hand follow it through every change of order, and
// go back to the rules when it goes: no other boat changes fleet.
TEST(FleetOrder, BoatsPutByHandFollowTheirFleet) {
    const struct {
        const char* name;
        void (*change)();
        std::vector<std::string> order;
        // Gus (in Junior by hand), Ian (in Fast by hand), Jo (in Slow by hand)
        std::vector<std::int16_t> putIn;
        int removed;  // the fleet gone, 0 for none
    } cases[] = {
        {"Slow removed", [] { removeFleet(2); }, {"Fast", "Junior"}, {2, 1, 0}, 2},
        {"Fast removed", [] { removeFleet(1); }, {"Slow", "Junior"}, {2, 0, 1}, 1},
        {"Junior removed", [] { removeFleet(3); }, {"Fast", "Slow"}, {0, 1, 2}, 3},
        {"Fast and Junior swapped", [] { swapFleets(1, 3); }, {"Junior", "Slow", "Fast"}, {1, 3, 2}, 0},
        {"Slow moved up", [] { swapFleets(2, 1); }, {"Slow", "Fast", "Junior"}, {3, 2, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRaceData();
        enterRaceDay();
        // Both boats are put where the rules would not put them: 1100 is in Slow's range and 950
        // in Fast's. If the fleet set by hand were lost, they would turn up in the other one and
        // the test would see it.
        competitors[9].helm = "Ian";
        competitors[9].handicap = 1100;
        competitors[9].fleet = 1;
        competitors[10].helm = "Jo";
        competitors[10].handicap = 950;
        competitors[10].fleet = 2;
        std::vector<std::string> before;
        // Fleets are remembered by name, since a number means another fleet once the order has
        // changed. The list counts from 0 and the boats from 1, hence the k - 1 below.
        for (int k = 1; k <= 10; ++k) before.push_back(fleetName(fleetOf(competitors[k])));
        // Looked up before the change, while the number still belongs to that fleet. When no fleet
        // is removed the name is empty, which matches none of the three fleets, so no boat is
        // skipped below.
        const std::string removedName = c.removed == 0 ? "" : fleetName(c.removed);
        c.change();
        std::vector<std::string> order;
        for (int k = 1; k <= fleetCount; ++k) order.push_back(fleetName(k));
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(startTime, fleets[1].startTime);
        // The numbers are places after the change. With Slow removed Junior becomes fleet 2, so
        // the boat put in Junior goes from 3 to 2, the one in Fast keeps 1, and the one in Slow
        // gets 0, which hands it back to the rules.
        EXPECT_EQ((std::vector<std::int16_t>{competitors[7].fleet, competitors[9].fleet, competitors[10].fleet}),
                  c.putIn);
        for (int k = 1; k <= 10; ++k) {
            if (before[k - 1] == removedName) continue;
            EXPECT_EQ(fleetName(fleetOf(competitors[k])), before[k - 1]) << competitors[k].helm.trimmed();
        }
    }
    resetRaceData();
}

// F6 asks first when the fleet has a start or boats put in it by hand; a
// fleet with neither goes at once.
TEST_F(FleetsScreen, F6RemovesTheFleetTheCursorIsIn) {
    enterRaceDay();
    keyboard.keys(downs(13));  // Junior's class flag
    keyboard.key(keyCodes.f6);
    keyboard.call([] {
        EXPECT_EQ(rowText(9, 14, 65), "┌ Remove Fleet ────────────────────────────────────┐");
        EXPECT_EQ(rowText(11, 14, 65), "│ Junior has a start, 11:10:00.                    │");
        EXPECT_EQ(rowText(12, 14, 65), "│ 1 boat put in it by hand goes back to the rules. │");
        EXPECT_EQ(rowText(13, 14, 65), "│ Remove the fleet? <Y/N>                          │");
    });
    keyboard.key("n");
    keyboard.call([] {
        EXPECT_EQ(fleetCount, 3);
        EXPECT_EQ(rowText(9, 4, 12), "3 Junior ");
        EXPECT_EQ(screen.cursorRow, 9);
    });
    keyboard.keys({keyCodes.f6, "y"});
    // The removed fleet was the last, so the cursor cannot stay at its place and goes to the fleet
    // before it. The boat put in by hand is back at 0, and row 9 has to be wiped across the 74
    // columns inside the frame.
    keyboard.call([] {
        EXPECT_EQ(fleetCount, 2);
        EXPECT_EQ(competitors[7].fleet, 0);
        EXPECT_EQ(rowText(9, 3, 76), std::string(74, ' '));
        EXPECT_EQ(screen.cursorRow, 7);  // in Slow, now the last
    });
    // The fleet F5 adds has no start and no boats, so F6 removes it without a question. No y is
    // queued: a box here would stay open and the count would still be 3.
    keyboard.keys({keyCodes.f5, keyCodes.f6});
    EXPECT_FALSE(runScreen());
    EXPECT_EQ(fleetCount, 2);
    EXPECT_EQ(rowText(7, 4, 10), "2 Slow ");
    EXPECT_EQ(rowText(9, 3, 76), std::string(74, ' '));
}

TEST_F(FleetsScreen, AFleetTooManyOrTooFewIsSaidOnRow25) {
    const struct {
        int fleets;
        const char* key;
        const char* row25;
    } cases[] = {
        {6, "F5", "A race has at most 6 fleets"},
        {1, "F6", "A race has at least one fleet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        resetRaceData();
        fleetCount = static_cast<std::int16_t>(c.fleets);
        keyboard.key(c.key[1] == '5' ? keyCodes.f5 : keyCodes.f6);
        EXPECT_FALSE(runScreen());
        EXPECT_EQ(fleetCount, c.fleets);
        EXPECT_EQ(row25(), c.row25);
        // Gone once a field is left.
        keyboard.key(keyCodes.down);
        EXPECT_FALSE(runScreen());
        EXPECT_EQ(row25(), "");
    }
}

// F7 and F8 move the fleet the cursor is in, and the cursor with it; the
// first fleet's start is the race's.
TEST_F(FleetsScreen, F7AndF8ChangeTheStartingOrder) {
    const KeyCodes& k = keyCodes;
    const struct {
        const char* name;
        std::vector<std::string> keys;
        std::vector<std::string> order;
        // The cursor ends on row 3 + 2 * place: Junior moved up to place 2 is on row 7. Three F8
        // on Fast make two moves, to 2 and to 3, and the third finds it last. In the set-up, row
        // 18, there is no fleet to move.
        int cursorRow;
    } cases[] = {
        {"Junior up from its rule", then(downs(14), {k.f7}), {"Fast", "Junior", "Slow"}, 7},
        {"the first stays first", {k.f7}, {"Fast", "Slow", "Junior"}, 5},
        {"Fast down", {k.f8}, {"Slow", "Fast", "Junior"}, 7},
        {"the last stays last", {k.f8, k.f8, k.f8}, {"Slow", "Junior", "Fast"}, 9},
        {"from the set-up nothing", then(downs(17), {k.f7, k.f8}), {"Fast", "Slow", "Junior"}, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRaceData();
        enterRaceDay();
        keyboard.keys(c.keys);
        EXPECT_FALSE(runScreen());
        std::vector<std::string> order;
        for (int f = 1; f <= fleetCount; ++f) {
            order.push_back(fleetName(f));
            EXPECT_EQ(trimBlanks(rowText(3 + 2 * f, 6, 25)), fleetName(f));
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(screen.cursorRow, c.cursorRow);
        EXPECT_EQ(startTime, fleets[1].startTime);
        // Competitor 7 is in Junior by hand, so its number has to follow the fleet: 3 becomes 2
        // when Junior moves up, and the name it leads to stays the same.
        EXPECT_EQ(fleetName(competitors[7].fleet), "Junior");
    }
}

// F3 opens a box of the laps and the lap rule of the fleet the cursor is in;
// once a fleet counts laps its row shows them under "Laps". Blank laps
// take the S flag down with them.
TEST_F(FleetsScreen, F3SetsTheLapsAndTheLapRuleOfTheFleet) {
    enterRaceDay();
    const KeyCodes& k = keyCodes;
    // Slow's name: after Fast's six fields.
    keyboard.keys(then(downs(6), {k.f3, "3", k.enter}));
    EXPECT_FALSE(runScreen());
    expectScreen(R"(
Untitled                                                                11:00:00|
                                                                                |
 ┌ Fleets ──────────────────────────────────────────────────────────────────┐   |
 │   Name                  Class flag  Rule         Start     Boats         │   |
 │ 1 Fast                  Flag 1      Handicaps    11:00:00      2         │░░ |
 │   Lowest PN:       Highest PN: 1049  (blank or 0 leaves that end open)   │░░ |
 │ 2 Slow                  Flag 2      Handicaps    11:05:00      3         │░░ |
 │   Lowest PN: 1050  Highest PN:       (blank or 0 leaves that end open)   │░░ |
 │ 3 Junior                Flag 3      Classes      11:10:00      3         │░░ |
 │   Classes: Topper, optimist                                              │░░ |
 │             ┌ Laps of Slow ────────────────────────────────┐             │░░ |
 │             │ Laps of the course: 3  (blank: not counted)  │             │░░ |
 │             │ Lap rule          :                          │░░           │░░ |
                                     ^
 │             └──────────────────────────────────────────────┘░░           │░░ |
 │               ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░           │░░ |
 │                                                                          │░░ |
 │                                                                          │░░ |
 │ Sequence        : 5  minutes        Preparatory flag      : P            │░░ |
 │ Recalled fleet  : At once           Fleets scored together: No           │░░ |
 └──────────────────────────────────────────────────────────────────────────┘░░ |
   ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ |
         F5 - Add Fleet        F7 - Move Fleet Up      F4 - Exit                |
         F6 - Remove Fleet     F8 - Move Fleet Down    F3 - Laps                |
                                                                                |
   Lap rule: As written, Same rating or Lapped behind; blank keeps As written   |
)");
    // The 3 was stored when its field was left in the run before, so here Enter alone passes it
    // and keeps it. The letter l is enough for Lapped behind, as no other lap rule begins with it.
    keyboard.keys(then(downs(6), {k.f3, k.enter, "l", k.enter}));
    EXPECT_FALSE(runScreen());
    EXPECT_EQ(fleets[2].courseLaps, 3);
    EXPECT_EQ(fleets[2].lapRule, LapRule::lappedBehind);
    EXPECT_EQ(fleets[1].courseLaps, 0);
    EXPECT_EQ(rowText(4, 63, 72), "Boats Laps");
    // The first five of these ten columns are the boats, the rest the laps. Fast has 0 laps, which
    // means they are not counted, and its row shows blanks rather than a 0.
    EXPECT_EQ(rowText(7, 63, 72), "    3    3");
    EXPECT_EQ(rowText(5, 63, 72), "    2     ");

    // Backspace wipes the 3 and Escape stores the blank field as it closes the box, so the laps
    // and the flag set here both go. The run returns false: Escape closed the box, not the fleets
    // screen. With no fleet counting laps the heading goes too.
    fleets[2].shortened = flagTrue;
    keyboard.keys(then(downs(6), {k.f3, k.backspace, k.escape}));
    EXPECT_FALSE(runScreen());
    EXPECT_EQ(fleets[2].courseLaps, 0);
    EXPECT_EQ(fleets[2].shortened, flagFalse);
    EXPECT_EQ(rowText(4, 63, 72), "Boats     ");
}

}  // namespace
}  // namespace halvex
