// The one race the program holds, and the program-wide values every screen
// reads and writes directly: competitors, classes, the display order, the
// race details, the file location, key texts, colours and flags.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "platform/cp437.h"

namespace halvex {

// Flags hold -1 for true and 0 for false; any value but 0 counts as true.
using Flag = std::int16_t;
constexpr Flag flagTrue = -1;
constexpr Flag flagFalse = 0;

// A text field of fixed width: padded with blanks when stored, cut to its
// width when longer.
template <std::size_t Width>
class FixedText {
public:
    FixedText() { text_.fill(' '); }
    FixedText(std::string_view s) { *this = s; }                      // NOLINT: stored like an assignment
    FixedText(const char* s) { *this = std::string_view(s); }         // NOLINT
    FixedText(const std::string& s) { *this = std::string_view(s); }  // NOLINT
    FixedText& operator=(std::string_view s) {
        text_.fill(' ');
        std::copy_n(s.begin(), std::min(Width, s.size()), text_.begin());
        return *this;
    }
    FixedText& operator=(const char* s) { return *this = std::string_view(s); }
    FixedText& operator=(const std::string& s) { return *this = std::string_view(s); }
    // Exactly Width characters, blanks included.
    std::string_view stored() const { return {text_.data(), Width}; }
    std::string str() const { return std::string(stored()); }
    // Without leading and trailing blanks.
    std::string trimmed() const { return trimBlanks(stored()); }
    bool blank() const { return isBlank(stored()); }
    bool operator==(const FixedText&) const = default;

private:
    std::array<char, Width> text_;
};

// Field text as the listings and exports write it: each control character
// (below 32, and 127) becomes "?", so that a name in a race file cannot
// send commands to a terminal, a printer or a spreadsheet. The race file
// itself keeps the bytes.
std::string printableText(std::string_view text);
// The same, added to the end of out.
void appendPrintableText(std::string& out, std::string_view text);

// The same text for a listing, appended to out: each control character as
// "?", each character escaped(ch) names through escape(out, ch) (a CSV
// field's quote, a page's markup), each other code page 437 character
// beyond ASCII as its UTF-8, and every other character as it is. Those are
// copied a run at a time: the outputs show thousands of names.
template <class Escaped, class Escape>
void appendShownText(std::string& out, std::string_view text, Escaped escaped, Escape escape) {
    const auto asItIs = [escaped](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b >= 32 && b < 127 && !escaped(ch);
    };
    std::size_t k = 0;
    while (k < text.size()) {
        std::size_t run = k;
        while (run < text.size() && asItIs(text[run])) ++run;
        out.append(text.data() + k, run - k);
        if (run == text.size()) return;
        const char ch = text[run];
        const auto b = static_cast<unsigned char>(ch);
        if (b < 32 || b == 127) {
            out += '?';
        } else if (escaped(ch)) {
            escape(out, ch);
        } else {
            appendUtf8(out, cp437ToUnicode(b));
        }
        k = run + 1;
    }
}

// A number as files and listings write it: a blank in front (or the minus
// sign) and a blank behind, " 1088 ".
std::string numberForm(long long n);
// The same, added to the end of out.
void appendNumberForm(std::string& out, long long n);
// A whole number as std::to_string writes it, added to the end of out: the
// outputs write a few for each boat.
void appendDecimal(std::string& out, long long n);

struct Competitor {
    FixedText<20> helm;
    FixedText<20> crew;
    FixedText<10> sailNo;
    FixedText<20> boatClass;
    std::int16_t handicap = 0;
    std::int32_t finishTime = 0;  // seconds since midnight; 0 = not finished
    std::int32_t elapsedTime = 0;
    std::int32_t correctedTime = 0;  // 100000 marks a result code
    std::int16_t laps = 0;
    FixedText<3> resultCode;
    // The fleet the boat was put in by hand, 1 to fleetCount; 0 when its
    // fleet is the one whose rule takes it.
    std::int16_t fleet = 0;
    // The times of day the finish line took at each of the boat's crossings
    // of the line, oldest first, in a race whose laps are counted there: the
    // last is its finish time, their number its laps.
    std::vector<std::int32_t> crossings;
    bool operator==(const Competitor&) const = default;
};

// The Portsmouth numbers a competitor's or a class's handicap may be; 0
// stands for none yet.
constexpr std::int16_t lowestHandicap = 600;
constexpr std::int16_t highestHandicap = 1800;

// The corrected time of a competitor with a result code; it sorts such
// competitors after every finisher.
constexpr std::int32_t resultCodeTime = 100000;

// The corrected time of a finisher that cannot be scored (no handicap, or a
// finish before the start). It lies above every corrected time a race can
// produce, so such a boat is ranked after all scored boats, and the
// listings show "-" for its corrected time.
constexpr std::int32_t unscoredTime = 9999999;

// The competitors the results score and the CSV export lists: those with
// a handicap, or in star mode those with a helm.
bool enteredCompetitor(const Competitor& c);

// The competitors a race file holds: every record in which anything has
// been typed or stamped, so that a boat still waiting for its handicap is
// not lost by a save or a crash.
bool recordInUse(const Competitor& c);

struct HandicapEntry {
    FixedText<20> className;
    std::int16_t handicapNumber = 0;
};

constexpr int maxCompetitors = 200;
constexpr int maxClasses = 200;

// Numbered 1 to 200; entry 0 is never used.
extern std::array<Competitor, maxCompetitors + 1> competitors;
extern std::array<HandicapEntry, maxClasses + 1> handicapTable;
extern std::array<std::int16_t, maxCompetitors + 1> order;

// The handicap the class table gives a class: that of the first entry
// whose name, its blanks removed, equals the class in its compared form
// (capitals, no blanks), so "laser radial" finds "LASER RADIAL". None for
// a class the table lacks, and for a blank class, which names none (the
// table's unused entries are blank too).
std::optional<std::int16_t> classHandicap(std::string_view className);

// The finish line's waiting finishes: times of day (seconds since midnight)
// noted at a crossing and not yet given to a boat, oldest first. They belong
// to the race in memory and are kept with its recovery file.
extern std::vector<std::int32_t> waitingFinishes;

// A race's fleets, each with its own start. A race has at least one; a
// race of one fleet is scored, saved and shown as a race without fleets.
constexpr int maxFleets = 6;
constexpr std::size_t fleetClassesWidth = 60;

// How the boats of a fleet that sailed different numbers of laps are
// ranked.
enum class LapRule : std::int16_t {
    asWritten = 0,     // each corrected time scaled to the most laps sailed
    sameRating = 1,    // as written, but of boats of one handicap the one with more laps ahead
    lappedBehind = 2,  // a boat with fewer laps than the fleet's leader behind every boat on its lap
};

// How a fleet chooses its boats, when a boat is not put in one by hand.
enum class FleetRule : std::int16_t {
    otherBoats = 0,  // every boat no other fleet's rule takes
    classes = 1,     // the boats of the classes listed
    handicaps = 2,   // the boats whose handicap lies in a range
};

struct Fleet {
    FixedText<20> name;
    // The flag its warning signal hoists, as the officer calls it ("Flag
    // 3", "Laser"); blank for the class flag of a race of one fleet.
    FixedText<10> classFlag;
    FleetRule rule = FleetRule::otherBoats;
    // The classes of FleetRule::classes, as typed: names between commas,
    // compared as the class table compares them.
    std::string classes;
    // The range of FleetRule::handicaps, both ends included; 0 leaves that
    // end open ("1050 and above" is 1050 to 0).
    std::int16_t lowestHandicap = 0;
    std::int16_t highestHandicap = 0;
    float startTime = 0.0f;  // seconds since midnight; 0 = not started
    // Boats were over the line at its start (the X flag): the boats the
    // officer names get OCS.
    Flag overTheLine = flagFalse;
    // The laps of the course: a boat given no laps of its own sailed them,
    // and the finish line counts every crossing. 0: laps are not counted.
    std::int16_t courseLaps = 0;
    LapRule lapRule = LapRule::asWritten;
    // The course was shortened (the S flag): each boat's next crossing is
    // its finish.
    Flag shortened = flagFalse;
    bool operator==(const Fleet&) const = default;
};

// The preparatory flag a race's starts hoist at the preparatory signal.
enum class PreparatoryFlag : std::int16_t { p = 0, i = 1, z = 2, u = 3, black = 4, iAndZ = 5 };

// The flag's name as the screens show it ("P", "Black flag").
constexpr const char* preparatoryFlagName(PreparatoryFlag flag) {
    constexpr const char* names[] = {"P", "I", "Z", "U", "Black flag", "I and Z"};
    const auto k = static_cast<std::size_t>(flag);
    return k < std::size(names) ? names[k] : names[0];
}

// Where a fleet recalled by a general recall starts again.
enum class RecalledFleet : std::int16_t {
    startsAtOnce = 0,     // its new sequence next, the fleets after it moved back
    startsAfterLast = 1,  // after the last fleet's start
};

// How a race of fleets is started and scored, as the officer set it up.
struct RaceSetUp {
    // Minutes from a fleet's warning signal to its start, which is the next
    // fleet's warning: 3, 5 or 10.
    std::int16_t sequenceMinutes = 5;
    PreparatoryFlag preparatoryFlag = PreparatoryFlag::p;
    RecalledFleet recalledFleet = RecalledFleet::startsAtOnce;
    // One list of every fleet's boats, each timed from its own start, as a
    // club's combined handicap result; else a list for each fleet.
    Flag fleetsScoredTogether = flagFalse;
    bool operator==(const RaceSetUp&) const = default;
};
extern RaceSetUp raceSetUp;

// Fleets 1 to fleetCount, in the order they start; entry 0 is never used.
extern std::array<Fleet, maxFleets + 1> fleets;
extern std::int16_t fleetCount;

// True when the race has more than one fleet: only then does a screen or a
// file speak of fleets.
bool raceHasFleets();

// True when the fleet's rule takes the boat, whatever other fleets take.
bool fleetRuleTakes(const Fleet& fleet, const Competitor& c);

// The fleet a boat sails in: the one it was put in by hand; else the first
// fleet, in starting order, whose list of classes takes it; else the first
// whose range of handicaps does; else the first fleet for the other boats;
// else the first fleet. Always 1 in a race of one fleet.
std::int16_t fleetOf(const Competitor& c);

// The start of the boat's fleet: what its elapsed time runs from.
float boatStartTime(const Competitor& c);

// The time each lap of the boat's took, for the given times of day of its
// crossings: the first from its fleet's start (from midnight for a fleet
// without one, as the elapsed time), each later one from the crossing
// before.
std::vector<std::int32_t> lapSeconds(const Competitor& c, const std::vector<std::int32_t>& crossings);

// The laps a boat is scored on: its own, or its fleet's course laps when
// it has none of its own; 0 when neither is known.
std::int16_t boatLaps(const Competitor& c);

// True when the fleet has a start: a boat of a fleet without one cannot
// be given a finish. Every fleet of a race of one fleet has started.
bool fleetStarted(int fleet);

// A fleet's name as the screens and outputs show it: its own, or "Fleet k"
// for one left unnamed.
std::string fleetName(int fleet);

// The values a race starts with.
constexpr float defaultStartTime = 39600.0f;  // 11:00:00
constexpr const char* defaultDataPath = "./";
constexpr const char* defaultRaceFileExtension = ".HVX";

// Race details.
extern std::string raceName;
extern std::string raceDate;
extern std::string raceOfficer;
// The start of the first fleet, the race's start when it has one fleet:
// seconds since midnight; 0 = no start time.
extern float& startTime;

// Race file location.
extern std::string dataPath;
extern std::string raceFileName;
extern std::string raceFileExtension;

// The race file text (corrected times as 0) the last save or load wrote or
// read, to tell whether
// the race in memory is saved; empty before either, and for a race brought
// back from the recovery file, which no race file holds yet.
extern std::string savedRaceText;

// What readKey returns for each key the program reacts to.
struct KeyCodes {
    std::string enter, escape, space, up, down, left, right, pageUp, pageDown, home, end, deleteKey, backspace;
    std::string f1, f2, f3, f4, f5, f6, f7, f8, f9, f10;
};
extern KeyCodes keyCodes;

extern std::string formFeed;

// The five colour roles of one scheme, and the program's two schemes.
struct SchemeColours {
    std::int16_t normalForeground;
    std::int16_t windowBackground;
    std::int16_t highlightBackground;
    std::int16_t screenBackground;
    std::int16_t shadowForeground;
};
constexpr SchemeColours colourSchemeColours = {15, 3, 13, 1, 0};
constexpr SchemeColours monochromeSchemeColours = {7, 0, 7, 0, 0};

// Colours of the scheme in force, and the pair last set through setColours.
extern std::int16_t normalForeground;
extern std::int16_t windowBackground;
extern std::int16_t highlightBackground;
extern std::int16_t screenBackground;
extern std::int16_t shadowForeground;
extern std::int16_t currentForeground;
extern std::int16_t currentBackground;

extern Flag monochromeScheme;
extern Flag cursorVisible;
extern Flag errorFlag;
extern std::int16_t errorNumber;
extern Flag reopenFileMenu;
extern Flag countdownRunning;
extern Flag lapCorrection;
extern std::int16_t lastScored;
// The same two within each fleet, when a race's fleets are ranked apart;
// entry 0 is never used. lapCorrection is then true when any fleet's is.
extern std::array<Flag, maxFleets + 1> fleetLapCorrection;
extern std::array<std::int16_t, maxFleets + 1> fleetLastScored;
extern Flag starMode;
extern std::int16_t mainSelection;

// Stores a scheme's colours in the five colour variables; nothing is
// repainted.
void useSchemeColours(const SchemeColours& scheme);

void fillKeyCodes();
void resetOrder();
// Blanks one entry; its finish time stays (Clear Times clears the times).
void blankCompetitor(Competitor& c);
void clearCompetitors();
void clearErrorState();

// Gives every value above its start-up value: start-up begins with it, and
// the tests call it before each case. The values hold them from the start.
void resetRaceData();

// The race a new race is: no competitors, the display order reset, no
// waiting finishes, no race details, one fleet, the default start time and
// the set-up of starts every race begins with.
// The class table, the file location and the flags stay as they are.
void blankRace();

}  // namespace halvex
