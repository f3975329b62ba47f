// Scoring the race.
#include "results/calculate.h"

#include <algorithm>
#include <array>
#include <string>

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

float elapsedSeconds(const Competitor& c) {
    if (c.finishTime <= 0) return 0.0f;
    auto finish = static_cast<float>(c.finishTime);
    return startTime != 0.0f ? finish - startTime : finish;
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

void scoreCompetitor(std::int16_t i, std::int16_t m) {
    Competitor& c = competitors[i];
    const std::int16_t hc = c.handicap;
    const float e = elapsedSeconds(c);
    c.elapsedTime = wholeSeconds(e);
    if (hasResultCode(c)) {
        c.correctedTime = resultCodeTime;
        lastScored = i;
    } else if (hc > 0 && e > 0.0f) {
        lastScored = i;
        c.correctedTime = lapCorrection ? lapCorrected(e, hc, c.laps, m) : plainCorrected(e, hc);
    } else if (c.finishTime > 0) {
        // Finished, but without a handicap or before the start: no
        // corrected time to show, and never ahead of a scored boat.
        c.correctedTime = unscoredTime;
    }
}

}  // namespace

Flag lapsDiffer() {
    const std::int16_t reference = competitors[1].laps;
    for (int i = 1; i <= maxCompetitors; ++i) {
        const std::int16_t laps = competitors[i].laps;
        if (laps > 0 && laps != reference) return flagTrue;
    }
    return flagFalse;
}

std::int16_t maxLaps() {
    std::int16_t most = 1;
    for (int i = 1; i <= maxCompetitors; ++i) most = std::max(most, competitors[i].laps);
    return most;
}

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

// Elapsed and corrected times of every competitor, the lap correction and
// the last scored competitor; the display order back in table order.
void scoreEntries() {
    lapCorrection = lapsDiffer();
    const std::int16_t m = maxLaps();
    resetOrder();
    lastScored = 0;
    for (std::int16_t i = 1; i <= maxCompetitors; ++i) scoreCompetitor(i, m);
}

}  // namespace

Flag scoreRaceInTableOrder() {
    scoreEntries();
    return lastScored == 0 ? flagFalse : flagTrue;
}

Flag scoreRace() {
    if (!scoreRaceInTableOrder()) return flagFalse;
    sortResults(1, lastScored);
    return flagTrue;
}

Flag calculateResults() {
    showProgress("Results", "Calculating Results, please wait...");
    scoreEntries();
    if (lastScored == 0) {
        showMessage("Results", "There is not enough information to calculate", "the results.", "", "Press any key...");
        pause();
        return flagFalse;
    }
    centreText("Sorting Results, please wait...", messageRow, true);
    showScreen();
    sortResults(1, lastScored);
    return flagTrue;
}

}  // namespace halvex
