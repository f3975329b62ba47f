// Scoring the race.
#include "results/calculate.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/time_values.h"
#include "platform/platform.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

std::int16_t lapsScoredOn(const Competitor& c) {
    const std::int16_t laps = boatLaps(c);
    return laps > 0 ? laps : std::int16_t{1};
}

namespace {

// Real times stay below the unscored mark, and absurd numbers from a
// hand-edited race file cannot overflow a whole-seconds field.
constexpr double longestTime = unscoredTime - 1;

std::int32_t wholeSeconds(double seconds) { return roundHalfEven(std::clamp(seconds, -longestTime, longestTime)); }

bool hasResultCode(const Competitor& c) { return !c.resultCode.blank(); }

// From the start of the boat's own fleet; a fleet without a start leaves
// the finish itself.
float elapsedSeconds(const Competitor& c) {
    if (c.finishTime <= 0) return 0.0f;
    auto finish = static_cast<float>(c.finishTime);
    const float start = boatStartTime(c);
    return start != 0.0f ? finish - start : finish;
}

std::int32_t plainCorrected(float e, std::int16_t hc) {
    float q = e / static_cast<float>(hc);
    return wholeSeconds(static_cast<double>(q) * 1000.0);
}

// The elapsed time scaled up to the most laps sailed, then to handicap 1000.
std::int32_t lapCorrected(float e, std::int16_t hc, std::int16_t laps, std::int16_t m) {
    double x = m / (static_cast<double>(laps) * hc) * e * 1000.0;
    return wholeSeconds(static_cast<float>(x));
}

// A boat that is given a corrected time: no result code, a handicap and a
// finish after its start.
bool scorable(const Competitor& c) { return !hasResultCode(c) && c.handicap > 0 && elapsedSeconds(c) > 0.0f; }

// The times of competitor i, with the lap correction corrected and the most
// laps m of the boats it is ranked with. True when it is scored or carries
// a result code: it then counts for the last scored.
bool scoreCompetitor(std::int16_t i, Flag corrected, std::int16_t m) {
    Competitor& c = competitors[i];
    const std::int16_t hc = c.handicap;
    const float e = elapsedSeconds(c);
    c.elapsedTime = wholeSeconds(e);
    if (hasResultCode(c)) {
        c.correctedTime = resultCodeTime;
        return true;
    }
    if (hc > 0 && e > 0.0f) {
        c.correctedTime = corrected ? lapCorrected(e, hc, lapsScoredOn(c), m) : plainCorrected(e, hc);
        return true;
    }
    if (c.finishTime > 0) {
        // Finished, but without a handicap or before the start: no
        // corrected time to show, and never ahead of a scored boat.
        c.correctedTime = unscoredTime;
    }
    return false;
}

// Competitor numbers in table order.
using Boats = std::vector<std::int16_t>;

// The laps differ when two of the boats that are scored were scored on
// different laps, whichever of them comes first.
Flag lapsDifferAmong(const Boats& boats) {
    std::int16_t reference = 0;
    for (std::int16_t i : boats) {
        const Competitor& c = competitors[i];
        if (!scorable(c)) continue;
        const std::int16_t laps = lapsScoredOn(c);
        if (reference == 0) reference = laps;
        if (laps != reference) return flagTrue;
    }
    return flagFalse;
}

// The most laps a boat that is scored sailed, at least 1: the laps of a
// boat that retired or did not finish are no measure of the course.
std::int16_t maxLapsAmong(const Boats& boats) {
    std::int16_t most = 1;
    for (std::int16_t i : boats) {
        if (scorable(competitors[i])) most = std::max(most, lapsScoredOn(competitors[i]));
    }
    return most;
}

// The boats of each fleet in table order; entry 0 is never used.
std::array<Boats, maxFleets + 1> boatsOfEachFleet() {
    std::array<Boats, maxFleets + 1> fleetBoats;
    for (std::int16_t i = 1; i <= maxCompetitors; ++i) fleetBoats[fleetOf(competitors[i])].push_back(i);
    return fleetBoats;
}

Boats everyCompetitor() {
    Boats boats;
    for (std::int16_t i = 1; i <= maxCompetitors; ++i) boats.push_back(i);
    return boats;
}

}  // namespace

Flag lapsDiffer() { return lapsDifferAmong(everyCompetitor()); }

std::int16_t maxLaps() { return maxLapsAmong(everyCompetitor()); }

bool fleetsRankedApart() { return raceHasFleets() && !raceSetUp.fleetsScoredTogether; }

namespace {

// The corrected times of the display order's positions, as the sort
// compares them.
using PositionTimes = std::array<float, maxCompetitors + 1>;

// The quicksort of positions lo..hi. Each position's corrected time moves
// with it, so the sort reads the times in a row rather than from each
// competitor's record; it compares and swaps as it would on the records,
// so boats of equal time end in the order the listings have always shown.
void sortPositions(PositionTimes& corrected, std::int16_t lo, std::int16_t hi) {
    std::int16_t i = lo;
    std::int16_t j = hi;
    const float p = corrected[static_cast<std::size_t>((lo + hi) / 2)];
    do {
        while (corrected[i] < p) ++i;
        while (p < corrected[j]) --j;
        if (i <= j) {
            std::swap(order[i], order[j]);
            std::swap(corrected[i], corrected[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j) sortPositions(corrected, lo, j);
    if (i < hi) sortPositions(corrected, i, hi);
}

}  // namespace

void sortResults(std::int16_t lo, std::int16_t hi) {
    PositionTimes corrected{};
    for (int k = lo; k <= hi; ++k) corrected[k] = static_cast<float>(competitors[order[k]].correctedTime);
    sortPositions(corrected, lo, hi);
}

namespace {

// The positions of the display order one ranking sorts.
struct RankedPart {
    std::int16_t first;
    std::int16_t last;
};
using RankedParts = std::vector<RankedPart>;

// Scores the boats ranked together, as one race is scored: the lap
// correction decided among them, each boat timed from its own start.
// Gives the last scored of them, 0 for none.
std::int16_t scoreTogether(const Boats& boats, Flag& corrected) {
    corrected = lapsDifferAmong(boats);
    const std::int16_t m = maxLapsAmong(boats);
    std::int16_t last = 0;
    for (std::int16_t i : boats) {
        if (scoreCompetitor(i, corrected, m)) last = i;
    }
    return last;
}

// Each fleet scored as a race of its own, its boats laid out in the display
// order after those of the fleets that start before it, each fleet in
// table order. As in the race's one list, the fleet's boats up to its last
// scored are the part its ranking sorts; the rest follow in table order.
RankedParts scoreFleetsApart() {
    const std::array<Boats, maxFleets + 1> fleetBoats = boatsOfEachFleet();
    RankedParts parts;
    std::int16_t position = 1;
    for (int k = 1; k <= fleetCount; ++k) {
        fleetLastScored[k] = scoreTogether(fleetBoats[k], fleetLapCorrection[k]);
        if (fleetLapCorrection[k]) lapCorrection = flagTrue;
        lastScored = std::max(lastScored, fleetLastScored[k]);
        const std::int16_t first = position;
        std::int16_t last = 0;
        for (std::int16_t i : fleetBoats[k]) {
            if (i <= fleetLastScored[k]) last = position;
            order[position++] = i;
        }
        if (last != 0) parts.push_back({first, last});
    }
    return parts;
}

// Elapsed and corrected times of every competitor, the lap correction and
// the last scored competitor; the display order in table order, fleet by
// fleet when the fleets are ranked apart. Gives the parts the ranking sorts.
RankedParts scoreEntries() {
    resetOrder();
    lastScored = 0;
    lapCorrection = flagFalse;
    fleetLapCorrection = {};
    fleetLastScored = {};
    if (fleetsRankedApart()) return scoreFleetsApart();
    lastScored = scoreTogether(everyCompetitor(), lapCorrection);
    if (lastScored == 0) return {};
    return {{1, lastScored}};
}

// Of the boats of one rating, the one with more laps goes ahead; each
// rating keeps the places its boats hold.
void moreLapsFirstInEachRating(Boats& boats) {
    std::vector<bool> placed(boats.size());
    for (std::size_t first = 0; first < boats.size(); ++first) {
        if (placed[first]) continue;
        const std::int16_t rating = competitors[boats[first]].handicap;
        std::vector<std::size_t> places;
        Boats ofRating;
        for (std::size_t k = first; k < boats.size(); ++k) {
            if (placed[k] || competitors[boats[k]].handicap != rating) continue;
            placed[k] = true;
            places.push_back(k);
            ofRating.push_back(boats[k]);
        }
        std::stable_sort(ofRating.begin(), ofRating.end(), [](std::int16_t a, std::int16_t b) {
            return lapsScoredOn(competitors[a]) > lapsScoredOn(competitors[b]);
        });
        for (std::size_t k = 0; k < places.size(); ++k) boats[places[k]] = ofRating[k];
    }
}

// Every boat on the leader's lap ahead of those it lapped. The leader, the
// first by corrected time of the boats with the most laps, sailed the most.
void lappedBoatsBehind(Boats& boats) {
    std::int16_t most = 0;
    for (std::int16_t i : boats) most = std::max(most, lapsScoredOn(competitors[i]));
    std::stable_partition(boats.begin(), boats.end(),
                          [most](std::int16_t i) { return lapsScoredOn(competitors[i]) == most; });
}

// Each fleet's rule for its boats that sailed different laps, among the
// places its scored boats hold in the part; boats of other fleets and
// boats without a corrected time keep theirs.
void rankByLapRules(const RankedPart& part) {
    for (int k = 1; k <= fleetCount; ++k) {
        const LapRule rule = fleets[k].lapRule;
        if (rule == LapRule::asWritten) continue;
        std::vector<int> places;
        Boats boats;
        for (int p = part.first; p <= part.last; ++p) {
            const Competitor& c = competitors[order[p]];
            if (fleetOf(c) != k || !scorable(c)) continue;
            places.push_back(p);
            boats.push_back(order[p]);
        }
        if (rule == LapRule::sameRating) moreLapsFirstInEachRating(boats);
        if (rule == LapRule::lappedBehind) lappedBoatsBehind(boats);
        for (std::size_t n = 0; n < places.size(); ++n) order[places[n]] = boats[n];
    }
}

void rank(const RankedParts& parts) {
    for (const RankedPart& part : parts) {
        sortResults(part.first, part.last);
        rankByLapRules(part);
    }
}

}  // namespace

int finishersScoredAsOneLap() {
    std::vector<Boats> rankedTogether;
    if (fleetsRankedApart()) {
        const std::array<Boats, maxFleets + 1> fleetBoats = boatsOfEachFleet();
        rankedTogether.assign(fleetBoats.begin() + 1, fleetBoats.begin() + 1 + fleetCount);
    } else {
        rankedTogether.push_back(everyCompetitor());
    }
    int count = 0;
    for (const Boats& boats : rankedTogether) {
        if (!lapsDifferAmong(boats)) continue;
        for (std::int16_t i : boats) {
            if (scorable(competitors[i]) && boatLaps(competitors[i]) <= 0) ++count;
        }
    }
    return count;
}

std::string finishersWithoutLapsNote(int count) {
    const std::string finishers = count == 1 ? "1 finisher has" : std::to_string(count) + " finishers have";
    return finishers + " no laps: they are scored as 1 lap.";
}

Flag scoreRace() {
    const RankedParts parts = scoreEntries();
    if (lastScored == 0) return flagFalse;
    rank(parts);
    return flagTrue;
}

Flag calculateResults() {
    // A boat without laps among boats with them is scored as one lap: the
    // user says so before it is, rather than finding it in the list.
    if (const int blanks = finishersScoredAsOneLap(); blanks > 0) {
        showMessage("Results", finishersWithoutLapsNote(blanks), "Score anyway? <Y/N>", "", "");
        if (!answeredYes()) return flagFalse;
    }
    showProgress("Results", "Calculating Results, please wait...");
    const RankedParts parts = scoreEntries();
    if (lastScored == 0) {
        showMessage("Results", "There is not enough information to calculate", "the results.", "", "Press any key...");
        pause();
        return flagFalse;
    }
    centreText("Sorting Results, please wait...", messageRow, true);
    showScreen();
    rank(parts);
    return flagTrue;
}

}  // namespace halvex
