// A club's series: the races' results put together into the standings
// members read, under the low point system of the Racing Rules of Sailing
// (Appendix A). The rules work on plain records of the races' outcomes, so
// they run without files or a screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

// Points are kept in tenths of a point: a tie's shared place (2.5) and a
// duty average (4.3) are then exact, and so are their sums.
using Tenths = std::int32_t;

// One boat of one race, as the race's results list her. Texts are the
// program's (code page 437), without trailing blanks.
struct RaceBoat {
    std::string sailNo, helm, crew, boatClass;
    std::string resultCode;  // without blanks; empty when she has none
    bool finished = false;   // has a corrected time, and no result code
    std::int32_t correctedTime = 0;
};

// One race: its name and date, and its boats in the order its results rank
// them (the finishers first, by corrected time).
struct RaceOutcome {
    std::string name, date;
    std::vector<RaceBoat> boats;
};

// A boat of a race as the series rules read her: a RaceBoat's values, her
// texts seen where they are kept (in a RaceOutcome, or in the race in
// memory) while her race is added, so that no text is copied for a boat
// whose texts the series has already.
struct RaceBoatView {
    std::string_view sailNo, helm, crew, boatClass;
    std::string_view resultCode;
    bool finished = false;
    std::int32_t correctedTime = 0;
    // Where she stands among her race's entries, as a rule where she stood
    // in the race before: the series looks there first for her.
    std::size_t entry = 0;
};
RaceBoatView viewOf(const RaceBoat& boat);

// From `races` races sailed on, `discards` of each boat's scores are
// excluded. A rule is its steps, fewest races first; the last step reached
// applies.
struct DiscardStep {
    int races;
    int discards;
};
using DiscardRule = std::vector<DiscardStep>;

// As the rules have it when the sailing instructions say nothing: the
// worst score excluded once there are two races.
const DiscardRule defaultDiscards = {{2, 1}};

// How many scores the rule excludes from a series of that many races.
int discardsFor(const DiscardRule& rule, int races);

// A club's rule as typed: "R:N,R:N,..." (races rising, fewer discards than
// races), or "0" for none. Empty when the text is not such a rule.
std::optional<DiscardRule> discardRuleFromText(const std::string& text);

// The result codes of race duty: the boat ran the race instead of sailing
// it, and is given the average of her other races.
bool dutyCode(const std::string& code);

// One boat's score in one race.
struct RaceScore {
    Tenths points = 0;
    std::string code;   // the race's result code, "DNC" when she was not in it, empty for a finish
    bool excluded = false;  // a discard
};

// One line of the standings.
struct Standing {
    // As the boat's latest race has them.
    std::string sailNo, helm, crew, boatClass;
    std::vector<RaceScore> scores;  // one for each race, in the series' order
    Tenths total = 0;
    Tenths nett = 0;  // the total without the excluded scores
    int place = 0;
    bool sharedPlace = false;  // tied with another boat after every tie-break
};

// Two entries of one race that the series would take for one boat: the
// race's number in the series and the two boats' numbers in the race, all
// from 0.
struct SameBoatTwice {
    std::size_t race, first, second;
};

// What scoring the series gives: the standings, best first; or, when a race
// holds one boat twice, the first such pair and no standings.
struct SeriesScores {
    std::vector<Standing> standings;
    std::optional<SameBoatTwice> sameBoatTwice;
};

// Keys numbered as they are met: each kept in one text, and an open table
// of their numbers (a power of two long, at least twice the keys) finds a
// key with one look as a rule.
struct BoatKeys {
    std::string text;                  // every key, one after another
    std::vector<std::uint32_t> ends;   // where each key ends in text
    std::vector<std::uint32_t> slots;  // a key's number + 1, or 0 for none
};

// A series as its races are read, one at a time: the boats met so far, in
// the order each first appeared, with her scores in the races added and
// the texts of her latest race; and the first boat met twice in one race,
// after which no race counts. A race's own record may go once it is added,
// so a season is never held whole.
struct SeriesTally {
    std::size_t races = 0;             // races added
    std::size_t racesExpected = 0;     // room kept in each boat's scores
    std::vector<Standing> boats;       // the points of scores without a finish are given at the end
    std::optional<SameBoatTwice> sameBoatTwice;
    // Kept by addRace and addRaceInAnyOrder: the race each boat was last
    // met in and her number there; the boats' keys, the spellings met with
    // the boat each names, and the boat last met at each entry; and room
    // for keys, and for the finishers and their points in the race being
    // added.
    std::vector<std::size_t> lastRace, lastEntry;
    BoatKeys keys, spellings;
    std::vector<std::size_t> spellingBoats;
    std::vector<std::size_t> boatAtEntry;   // the boat last met at each entry, + 1; 0 for none
    std::vector<std::size_t> metUnordered;  // for each boat, 1 + the race addRaceInAnyOrder last met her in
    std::vector<std::size_t> matched;       // the boat of each entry of that race
    std::string key, boatKey;
    std::vector<std::size_t> finishers;
    std::vector<std::uint64_t> timeValues, room;
    std::vector<Tenths> finishPoints;
    std::vector<RaceBoatView> views;  // of a RaceOutcome's boats
};

// Adds the next race of the series: its boats in the order its results
// rank them.
void addRace(SeriesTally& tally, const std::vector<RaceBoatView>& boats);
void addRace(SeriesTally& tally, const RaceOutcome& race);
// The same for a race whose boats are in any order, when their order
// cannot matter: every boat met before, and none met twice. False, and
// nothing added, when it could: the race is then added by addRace, its
// boats in the order its results rank them.
bool addRaceInAnyOrder(SeriesTally& tally, const std::vector<RaceBoatView>& boats);

// The series scored from its races as added.
SeriesScores scoreSeries(SeriesTally&& tally, const DiscardRule& rule);
// The same from the races given, in the series' order.
SeriesScores scoreSeries(const std::vector<RaceOutcome>& races, const DiscardRule& rule);

// A boat as a message names her: sail number, class and helm.
std::string boatName(const RaceBoatView& boat);
std::string boatName(const RaceBoat& boat);

// Points as the standings show them: "3", "2.5".
std::string pointsText(Tenths points);
void appendPointsText(std::string& out, Tenths points);

}  // namespace halvex
