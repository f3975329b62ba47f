// A club's series: the races' results put together into the standings
// members read, under the low point system of the Racing Rules of Sailing
// (Appendix A). The rules work on plain records of the races' outcomes, so
// they run without files or a screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace halvex {

// Points are kept in tenths of a point: a tie's shared place (2.5) and a
// duty average (4.3) are then exact, and so are their sums.
using Tenths = std::int32_t;

// One boat of one race, as the race's results list it. Texts are the
// program's (code page 437), without trailing blanks.
struct RaceBoat {
    std::string sailNo, helm, crew, boatClass;
    std::string resultCode;  // without blanks; empty when the boat has none
    bool finished = false;   // has a corrected time, and no result code
    std::int32_t correctedTime = 0;
};

// One race: its name and date, and its boats in the order its results rank
// them (the finishers first, by corrected time).
struct RaceOutcome {
    std::string name, date;
    std::vector<RaceBoat> boats;
};

// A boat of a race as the series rules read it: a RaceBoat's values, its
// texts seen where they are kept (in a RaceOutcome, or in the race in
// memory) while its race is added.
struct RaceBoatView {
    std::string_view sailNo, helm, crew, boatClass;
    std::string_view resultCode;
    bool finished = false;
    std::int32_t correctedTime = 0;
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
// it, and is given the average of its other races.
bool dutyCode(const std::string& code);

// One boat's score in one race.
struct RaceScore {
    Tenths points = 0;
    std::string code;       // the race's result code, "DNC" when the boat was not in it, empty for a finish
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

// A series as its races are read, one at a time: the boats met so far, in
// the order each first appeared, with their scores in the races added and
// the texts of their latest race; and the first boat met twice in one race,
// after which no race counts. A race's own record may go once it is added,
// so a season is never held whole.
struct SeriesTally {
    std::size_t races = 0;        // races added
    std::vector<Standing> boats;  // the points of scores without a finish are given at the end
    // Each boat's number in boats, under the key that makes entries of
    // different races one boat.
    std::unordered_map<std::string, std::size_t> boatNumbers;
    std::optional<SameBoatTwice> sameBoatTwice;
};

// Adds the next race of the series, its boats in any order: the finishers
// are placed by their corrected times. Boats new to the series join it in
// the order given, and of one boat met twice the first two entries given
// are named; the results' order keeps both as the listings show them.
void addRace(SeriesTally& tally, const std::vector<RaceBoatView>& boats);
void addRace(SeriesTally& tally, const RaceOutcome& race);

// The series scored from its races as added.
SeriesScores scoreSeries(SeriesTally&& tally, const DiscardRule& rule);
// The same from the races given, in the series' order.
SeriesScores scoreSeries(const std::vector<RaceOutcome>& races, const DiscardRule& rule);

// A boat as a message names it: sail number, class and helm.
std::string boatName(const RaceBoatView& boat);
std::string boatName(const RaceBoat& boat);

// Points as the standings show them: "3", "2.5".
std::string pointsText(Tenths points);
void appendPointsText(std::string& out, Tenths points);

}  // namespace halvex
