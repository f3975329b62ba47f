// The series rules: race scores, discards and the ranking.
#include "series/series.h"

#include <algorithm>
#include <charconv>

#include "core/result_codes.h"
#include "core/text.h"

namespace halvex {

namespace {

constexpr Tenths onePoint = 10;

// What makes two entries of different races one boat: the sail number and
// class as the program compares them, or the helm for a boat without a
// sail number. A line end, which no field holds, keeps the parts apart.
std::string boatKey(const RaceBoatView& boat) {
    const bool bySailNo = !isBlank(boat.sailNo);
    std::string key(1, bySailNo ? 'S' : 'H');
    appendComparedForm(key, bySailNo ? boat.sailNo : boat.helm);
    key += '\n';
    appendComparedForm(key, boat.boatClass);
    return key;
}

// The text as `latest` has it, copied only when it differs.
void keepLatest(std::string& kept, std::string_view latest) {
    if (std::string_view(kept) != latest) kept.assign(latest);
}

// A result code as the rules compare it: in any letter case.
bool codeIs(const std::string& code, std::string_view name) {
    if (code.size() != name.size()) return false;
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (capital(code[k]) != name[k]) return false;
    }
    return true;
}

// A disqualification the sailing instructions may not let a boat discard.
bool notExcludable(const std::string& code) { return codeIs(code, "DNE") || codeIs(code, "DGM"); }

// Each boat's points in the race, indexed like its boats: a finisher's
// place by corrected time, boats tied sharing the places they cover at
// their average; noFinish for the rest.
constexpr Tenths noFinish = -1;

std::vector<Tenths> finishingPoints(const std::vector<RaceBoatView>& boats) {
    std::vector<std::size_t> finishers;
    for (std::size_t k = 0; k < boats.size(); ++k) {
        if (boats[k].finished) finishers.push_back(k);
    }
    std::stable_sort(finishers.begin(), finishers.end(),
                     [&](std::size_t a, std::size_t b) { return boats[a].correctedTime < boats[b].correctedTime; });
    std::vector<Tenths> points(boats.size(), noFinish);
    for (std::size_t first = 0; first < finishers.size();) {
        std::size_t last = first;
        while (last + 1 < finishers.size() &&
               boats[finishers[last + 1]].correctedTime == boats[finishers[first]].correctedTime) {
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
    for (int d = 0; d < discards; ++d) {
        RaceScore* worst = nullptr;
        for (RaceScore& score : scores) {
            if (score.excluded || notExcludable(score.code)) continue;
            if (worst == nullptr || score.points > worst->points) worst = &score;
        }
        if (worst == nullptr) return;
        worst->excluded = true;
    }
}

// What the ranking compares, worked out once for each boat that shares its
// nett with another: the nett; the scores counted, best first (the first
// tie-break); every score, the last race's first (the second).
struct RankingKey {
    Tenths nett;
    std::vector<Tenths> countedBestFirst;
    std::vector<Tenths> lastRaceFirst;
    bool operator==(const RankingKey&) const = default;
    // Lowest nett, then the better counted scores, then the better scores
    // from the last race back.
    bool operator<(const RankingKey& other) const {
        if (nett != other.nett) return nett < other.nett;
        if (countedBestFirst != other.countedBestFirst) return countedBestFirst < other.countedBestFirst;
        return lastRaceFirst < other.lastRaceFirst;
    }
};

RankingKey rankingKey(const Standing& s) {
    RankingKey key{s.nett, {}, {}};
    key.countedBestFirst.reserve(s.scores.size());
    key.lastRaceFirst.reserve(s.scores.size());
    for (const RaceScore& score : s.scores) {
        if (!score.excluded) key.countedBestFirst.push_back(score.points);
    }
    std::sort(key.countedBestFirst.begin(), key.countedBestFirst.end());
    for (auto score = s.scores.rbegin(); score != s.scores.rend(); ++score) key.lastRaceFirst.push_back(score->points);
    return key;
}

// The standings ranked; boats tied after every tie-break share the place
// and stay in the order they first appeared.
void rank(std::vector<Standing>& standings) {
    std::vector<std::size_t> ranked(standings.size());
    for (std::size_t k = 0; k < ranked.size(); ++k) ranked[k] = k;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](std::size_t a, std::size_t b) { return standings[a].nett < standings[b].nett; });
    // Only boats on the same nett need the tie-breaks: their keys are worked
    // out, and each such run is put in their order. (A boat alone on its
    // nett keeps a key of its nett alone.)
    std::vector<RankingKey> keys(standings.size());
    for (auto first = ranked.begin(); first != ranked.end();) {
        const Tenths nett = standings[*first].nett;
        const auto end = std::find_if(first, ranked.end(), [&](std::size_t b) { return standings[b].nett != nett; });
        if (end - first == 1) {
            keys[*first].nett = nett;
        } else {
            for (auto b = first; b != end; ++b) keys[*b] = rankingKey(standings[*b]);
            std::stable_sort(first, end, [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        }
        first = end;
    }
    std::vector<Standing> ordered;
    ordered.reserve(standings.size());
    for (std::size_t k = 0; k < ranked.size(); ++k) {
        ordered.push_back(std::move(standings[ranked[k]]));
        const bool tied = k > 0 && keys[ranked[k - 1]] == keys[ranked[k]];
        ordered[k].place = tied ? ordered[k - 1].place : static_cast<int>(k + 1);
        if (tied) ordered[k - 1].sharedPlace = ordered[k].sharedPlace = true;
    }
    standings = std::move(ordered);
}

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

bool dutyCode(const std::string& code) { return resultCodeKind(code) == ResultCodeKind::duty; }

RaceBoatView viewOf(const RaceBoat& boat) {
    return {boat.sailNo, boat.helm, boat.crew, boat.boatClass, boat.resultCode, boat.finished, boat.correctedTime};
}

std::string boatName(const RaceBoatView& boat) {
    std::string name = boat.sailNo.empty() ? "no sail number" : std::string(boat.sailNo);
    if (!boat.boatClass.empty()) {
        name += ' ';
        name += boat.boatClass;
    }
    if (!boat.helm.empty()) {
        name += " (";
        name += boat.helm;
        name += ')';
    }
    return name;
}

std::string boatName(const RaceBoat& boat) { return boatName(viewOf(boat)); }

void appendPointsText(std::string& out, Tenths points) {
    // The whole points (at most 11 characters), then the tenth.
    char digits[16];
    char* end = std::to_chars(digits, digits + 12, points / onePoint).ptr;
    if (const Tenths tenth = points % onePoint; tenth != 0) {
        *end++ = '.';
        if (tenth < 0) *end++ = '-';
        *end++ = static_cast<char>('0' + (tenth < 0 ? -tenth : tenth));
    }
    // A few characters: added one by one, they cost less than a call.
    for (const char* digit = digits; digit != end; ++digit) out += *digit;
}

std::string pointsText(Tenths points) {
    std::string text;
    appendPointsText(text, points);
    return text;
}

namespace {

// The boat's entry in race r, scored `points` (noFinish without a finish):
// its texts as the race has them, and its score.
void keepEntry(Standing& s, const RaceBoatView& boat, std::size_t r, Tenths points) {
    // As the latest race has them, which are as a rule those the boat had.
    keepLatest(s.sailNo, boat.sailNo);
    keepLatest(s.helm, boat.helm);
    keepLatest(s.crew, boat.crew);
    keepLatest(s.boatClass, boat.boatClass);
    while (s.scores.size() < r) s.scores.push_back({0, "DNC", false});
    if (points != noFinish) {
        s.scores.push_back({points, "", false});
    } else {
        s.scores.push_back({0, boat.resultCode.empty() ? "DNC" : std::string(boat.resultCode), false});
    }
}

}  // namespace

void addRace(SeriesTally& tally, const std::vector<RaceBoatView>& boats) {
    if (tally.sameBoatTwice) return;
    const std::size_t r = tally.races++;
    const std::vector<Tenths> points = finishingPoints(boats);
    std::vector<std::size_t> boatOfEntry;  // each entry's number in the series
    for (std::size_t k = 0; k < boats.size(); ++k) {
        const auto [found, isNew] = tally.boatNumbers.try_emplace(boatKey(boats[k]), tally.boats.size());
        const std::size_t b = found->second;
        if (isNew) tally.boats.emplace_back();
        // A boat already scored in this race is met twice in it.
        if (tally.boats[b].scores.size() > r) {
            const auto first = std::find(boatOfEntry.begin(), boatOfEntry.end(), b) - boatOfEntry.begin();
            tally.sameBoatTwice = SameBoatTwice{r, static_cast<std::size_t>(first), k};
            tally.boats.clear();
            tally.boatNumbers.clear();
            return;
        }
        boatOfEntry.push_back(b);
        keepEntry(tally.boats[b], boats[k], r, points[k]);
    }
}

void addRace(SeriesTally& tally, const RaceOutcome& race) {
    std::vector<RaceBoatView> views;
    views.reserve(race.boats.size());
    for (const RaceBoat& boat : race.boats) views.push_back(viewOf(boat));
    addRace(tally, views);
}

SeriesScores scoreSeries(SeriesTally&& tally, const DiscardRule& rule) {
    if (tally.sameBoatTwice) return {{}, tally.sameBoatTwice};
    std::vector<Standing> standings = std::move(tally.boats);
    // A boat without a place scores as one more than the boats of the series.
    const auto noPlacePoints = static_cast<Tenths>((standings.size() + 1) * onePoint);
    const int discards = discardsFor(rule, static_cast<int>(tally.races));
    for (Standing& s : standings) {
        while (s.scores.size() < tally.races) s.scores.push_back({0, "DNC", false});
        // Only a finish has no code.
        for (RaceScore& score : s.scores) {
            if (!score.code.empty()) score.points = noPlacePoints;
        }
        scoreDuty(s.scores, noPlacePoints);
        excludeWorst(s.scores, discards);
        for (const RaceScore& score : s.scores) {
            s.total += score.points;
            if (!score.excluded) s.nett += score.points;
        }
    }
    rank(standings);
    return {std::move(standings), std::nullopt};
}

SeriesScores scoreSeries(const std::vector<RaceOutcome>& races, const DiscardRule& rule) {
    SeriesTally tally;
    for (const RaceOutcome& race : races) addRace(tally, race);
    return scoreSeries(std::move(tally), rule);
}

}  // namespace halvex
