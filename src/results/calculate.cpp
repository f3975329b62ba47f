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
    double n = laps == 0 ? 1.0 : laps;
    double x = m / (n * hc) * e * 1000.0;
    return wholeSeconds(static_cast<float>(x));
}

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
        c.correctedTime = corrected ? lapCorrected(e, hc, c.laps, m) : plainCorrected(e, hc);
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

// The laps differ when a boat's laps, entered, are not those of the first
// boat.
Flag lapsDifferAmong(const Boats& boats) {
    if (boats.empty()) return flagFalse;
    const std::int16_t reference = competitors[boats.front()].laps;
    for (std::int16_t i : boats) {
        const std::int16_t laps = competitors[i].laps;
        if (laps > 0 && laps != reference) return flagTrue;
    }
    return flagFalse;
}

std::int16_t maxLapsAmong(const Boats& boats) {
    std::int16_t most = 1;
    for (std::int16_t i : boats) most = std::max(most, competitors[i].laps);
    return most;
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
    std::array<Boats, maxFleets + 1> fleetBoats;
    for (std::int16_t i = 1; i <= maxCompetitors; ++i) fleetBoats[fleetOf(competitors[i])].push_back(i);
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

void rank(const RankedParts& parts) {
    for (const RankedPart& part : parts) sortResults(part.first, part.last);
}

}  // namespace

Flag scoreRaceInTableOrder() {
    scoreEntries();
    return lastScored == 0 ? flagFalse : flagTrue;
}

Flag scoreRace() {
    const RankedParts parts = scoreEntries();
    if (lastScored == 0) return flagFalse;
    rank(parts);
    return flagTrue;
}

Flag calculateResults() {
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
