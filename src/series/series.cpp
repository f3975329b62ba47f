// The series rules: race scores, discards and the ranking.
#include "series/series.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>

#include "core/text.h"

namespace halvex {

namespace {

constexpr Tenths onePoint = 10;

// What makes two entries of different races one boat: the sail number and
// class as the program compares them, or the helm for a boat without a
// sail number.
std::tuple<bool, std::string, std::string> boatKey(const RaceBoat& boat) {
    const std::string sailNo = comparedForm(boat.sailNo);
    const bool bySailNo = !sailNo.empty();
    return {bySailNo, bySailNo ? sailNo : comparedForm(boat.helm), comparedForm(boat.boatClass)};
}

// A disqualification the sailing instructions may not let a boat discard.
bool notExcludable(const std::string& code) {
    const std::string c = capitals(code);
    return c == "DNE" || c == "DGM";
}

// Each finisher's points: her place by corrected time, boats tied sharing
// the places they cover at their average. Indexed like the race's boats;
// those without a finish get nothing here.
std::vector<std::optional<Tenths>> finishingPoints(const RaceOutcome& race) {
    std::vector<std::optional<Tenths>> points(race.boats.size());
    std::vector<std::size_t> finishers;
    for (std::size_t k = 0; k < race.boats.size(); ++k) {
        if (race.boats[k].finished) finishers.push_back(k);
    }
    for (std::size_t first = 0; first < finishers.size();) {
        std::size_t last = first;
        while (last + 1 < finishers.size() &&
               race.boats[finishers[last + 1]].correctedTime == race.boats[finishers[first]].correctedTime) {
            ++last;
        }
        // Places first + 1 to last + 1, averaged: in tenths, their sum times 5.
        const auto shared = static_cast<Tenths>((first + 1 + last + 1) * onePoint / 2);
        for (std::size_t k = first; k <= last; ++k) points[finishers[k]] = shared;
        first = last + 1;
    }
    return points;
}

// The average of the points, to one decimal with 0.05 rounded up.
Tenths averageOf(Tenths sum, int count) { return static_cast<Tenths>((2 * sum + count) / (2 * count)); }

// Scores a duty race as the average of the boat's races without duty; a
// boat on duty in every race scores as one that came to none.
void scoreDuty(std::vector<RaceScore>& scores, Tenths noRacePoints) {
    Tenths sum = 0;
    int count = 0;
    for (const RaceScore& score : scores) {
        if (!dutyCode(score.code)) {
            sum += score.points;
            ++count;
        }
    }
    const Tenths average = count == 0 ? noRacePoints : averageOf(sum, count);
    for (RaceScore& score : scores) {
        if (dutyCode(score.code)) score.points = average;
    }
}

// Marks the worst scores as excluded: of equal worst, the earliest race's;
// a score that may not be excluded stays, and the next worst goes instead.
void excludeWorst(std::vector<RaceScore>& scores, int discards) {
    std::vector<std::size_t> candidates;
    for (std::size_t k = 0; k < scores.size(); ++k) {
        if (!notExcludable(scores[k].code)) candidates.push_back(k);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](std::size_t a, std::size_t b) { return scores[a].points > scores[b].points; });
    for (std::size_t k = 0; k < candidates.size() && k < static_cast<std::size_t>(discards); ++k) {
        scores[candidates[k]].excluded = true;
    }
}

// The scores counted, best first (the first tie-break).
std::vector<Tenths> countedBestFirst(const Standing& s) {
    std::vector<Tenths> counted;
    for (const RaceScore& score : s.scores) {
        if (!score.excluded) counted.push_back(score.points);
    }
    std::sort(counted.begin(), counted.end());
    return counted;
}

// Every score, the last race's first (the second tie-break).
std::vector<Tenths> lastRaceFirst(const Standing& s) {
    std::vector<Tenths> all;
    for (auto score = s.scores.rbegin(); score != s.scores.rend(); ++score) all.push_back(score->points);
    return all;
}

// The ranking's order: lowest nett, then the better counted scores, then
// the better scores from the last race back.
bool rankedBefore(const Standing& a, const Standing& b) {
    if (a.nett != b.nett) return a.nett < b.nett;
    const auto countedA = countedBestFirst(a);
    const auto countedB = countedBestFirst(b);
    if (countedA != countedB) return countedA < countedB;
    return lastRaceFirst(a) < lastRaceFirst(b);
}

bool tiedAfterEveryBreak(const Standing& a, const Standing& b) { return !rankedBefore(a, b) && !rankedBefore(b, a); }

}  // namespace

int discardsFor(const DiscardRule& rule, int races) {
    int discards = 0;
    for (const DiscardStep& step : rule) {
        if (step.races <= races) discards = step.discards;
    }
    return discards;
}

std::optional<DiscardRule> discardRuleFromText(const std::string& text) {
    if (text == "0") return DiscardRule{};
    DiscardRule rule;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string step = text.substr(start, end - start);
        const std::size_t colon = step.find(':');
        if (colon == std::string::npos) return std::nullopt;
        DiscardStep parsed{};
        const char* racesEnd = step.data() + colon;
        const char* discardsEnd = step.data() + step.size();
        auto races = std::from_chars(step.data(), racesEnd, parsed.races);
        auto discards = std::from_chars(racesEnd + 1, discardsEnd, parsed.discards);
        if (races.ec != std::errc() || races.ptr != racesEnd || discards.ec != std::errc() ||
            discards.ptr != discardsEnd) {
            return std::nullopt;
        }
        const bool rising = rule.empty() || parsed.races > rule.back().races;
        if (parsed.races < 1 || parsed.discards < 0 || parsed.discards >= parsed.races || !rising) return std::nullopt;
        rule.push_back(parsed);
        if (end == text.size()) return rule;
        start = end + 1;
    }
}

bool dutyCode(const std::string& code) {
    const std::string c = capitals(code);
    return c == "DUT" || c == "OOD";
}

std::optional<std::pair<std::size_t, std::size_t>> sameBoatTwice(const RaceOutcome& race) {
    std::map<std::tuple<bool, std::string, std::string>, std::size_t> seen;
    for (std::size_t k = 0; k < race.boats.size(); ++k) {
        auto [met, added] = seen.emplace(boatKey(race.boats[k]), k);
        if (!added) return std::make_pair(met->second, k);
    }
    return std::nullopt;
}

std::string boatName(const RaceBoat& boat) {
    std::string name = boat.sailNo.empty() ? "no sail number" : boat.sailNo;
    if (!boat.boatClass.empty()) name += " " + boat.boatClass;
    if (!boat.helm.empty()) name += " (" + boat.helm + ")";
    return name;
}

std::string pointsText(Tenths points) {
    std::string text = std::to_string(points / onePoint);
    if (points % onePoint != 0) text += "." + std::to_string(points % onePoint);
    return text;
}

std::vector<Standing> seriesStandings(const std::vector<RaceOutcome>& races, const DiscardRule& rule) {
    // Every boat of the series, in the order she first appears, and where
    // she is in each race.
    std::map<std::tuple<bool, std::string, std::string>, std::size_t> boatNumbers;
    std::vector<Standing> standings;
    std::vector<std::vector<std::optional<std::size_t>>> entryIn;  // [boat][race]
    for (std::size_t r = 0; r < races.size(); ++r) {
        for (std::size_t k = 0; k < races[r].boats.size(); ++k) {
            const RaceBoat& boat = races[r].boats[k];
            auto [found, added] = boatNumbers.emplace(boatKey(boat), standings.size());
            if (added) {
                standings.emplace_back();
                entryIn.emplace_back(races.size());
            }
            Standing& s = standings[found->second];
            if (!entryIn[found->second][r]) entryIn[found->second][r] = k;
            s.sailNo = boat.sailNo;
            s.helm = boat.helm;
            s.crew = boat.crew;
            s.boatClass = boat.boatClass;
        }
    }

    // A boat without a place scores as one more than the boats of the series.
    const auto noPlacePoints = static_cast<Tenths>((standings.size() + 1) * onePoint);
    std::vector<std::vector<std::optional<Tenths>>> finishes;
    for (const RaceOutcome& race : races) finishes.push_back(finishingPoints(race));
    const int discards = discardsFor(rule, static_cast<int>(races.size()));

    for (std::size_t b = 0; b < standings.size(); ++b) {
        Standing& s = standings[b];
        for (std::size_t r = 0; r < races.size(); ++r) {
            RaceScore score{noPlacePoints, "DNC", false};
            if (const auto k = entryIn[b][r]) {
                const RaceBoat& boat = races[r].boats[*k];
                if (finishes[r][*k]) {
                    score = {*finishes[r][*k], "", false};
                } else if (!boat.resultCode.empty()) {
                    score.code = boat.resultCode;
                }
            }
            s.scores.push_back(score);
        }
        scoreDuty(s.scores, noPlacePoints);
        excludeWorst(s.scores, discards);
        for (const RaceScore& score : s.scores) {
            s.total += score.points;
            if (!score.excluded) s.nett += score.points;
        }
    }

    std::stable_sort(standings.begin(), standings.end(), rankedBefore);
    for (std::size_t k = 0; k < standings.size(); ++k) {
        const bool tied = k > 0 && tiedAfterEveryBreak(standings[k - 1], standings[k]);
        standings[k].place = tied ? standings[k - 1].place : static_cast<int>(k + 1);
        if (tied) standings[k - 1].sharedPlace = standings[k].sharedPlace = true;
    }
    return standings;
}

}  // namespace halvex
