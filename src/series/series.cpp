// The series rules: race scores, discards and the ranking.
#include "series/series.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <functional>

#include "core/result_codes.h"
#include "core/text.h"

namespace halvex {

namespace {

constexpr Tenths onePoint = 10;

// What makes two entries of different races one boat: the sail number and
// class as the program compares them, or the helm for a boat without a
// sail number. A line end, which no field holds, keeps the parts apart.
// The key is written into `key`, which keeps its room from boat to boat.
void writeBoatKey(std::string& key, const RaceBoatView& boat) {
    const bool bySailNo = !isBlank(boat.sailNo);
    const std::string_view name = bySailNo ? boat.sailNo : boat.helm;
    key.clear();
    key.reserve(2 + name.size() + boat.boatClass.size());
    key += bySailNo ? 'S' : 'H';
    appendComparedForm(key, name);
    key += '\n';
    appendComparedForm(key, boat.boatClass);
}

// The same parts as written, letter for letter: a spelling met again names
// the boat it named before, without working out its compared form again.
// (Two spellings alike are alike compared.)
void writeSpellingKey(std::string& key, const RaceBoatView& boat) {
    const bool bySailNo = !isBlank(boat.sailNo);
    key.assign(1, bySailNo ? 'S' : 'H');
    key += bySailNo ? boat.sailNo : boat.helm;
    key += '\n';
    key += boat.boatClass;
}

// Key number k as kept.
std::string_view keptKey(const BoatKeys& keys, std::size_t k) {
    const std::size_t start = k == 0 ? 0 : keys.ends[k - 1];
    return std::string_view(keys.text).substr(start, keys.ends[k] - start);
}

// Where the look for a key starts in the table, and the slot after one.
std::size_t firstSlot(const std::vector<std::uint32_t>& slots, std::string_view key) {
    return std::hash<std::string_view>{}(key) & (slots.size() - 1);
}
std::size_t slotAfter(const std::vector<std::uint32_t>& slots, std::size_t slot) {
    return (slot + 1) & (slots.size() - 1);
}

// Puts key number k into the first free slot from the key's own.
void placeKey(std::vector<std::uint32_t>& slots, std::string_view key, std::size_t k) {
    std::size_t slot = firstSlot(slots, key);
    while (slots[slot] != 0) slot = slotAfter(slots, slot);
    slots[slot] = static_cast<std::uint32_t>(k + 1);
}

// The number of the key, from 0, or npos when it has not been kept.
std::size_t foundKey(const BoatKeys& keys, std::string_view key) {
    if (keys.slots.empty()) return std::string_view::npos;
    for (std::size_t slot = firstSlot(keys.slots, key); keys.slots[slot] != 0; slot = slotAfter(keys.slots, slot)) {
        if (keptKey(keys, keys.slots[slot] - 1) == key) return keys.slots[slot] - 1;
    }
    return std::string_view::npos;
}

// The number of the key, from 0; a key not met before is kept as the next,
// whose number is then the count of keys before it.
std::size_t keyNumber(BoatKeys& keys, std::string_view key) {
    if (const std::size_t found = foundKey(keys, key); found != std::string_view::npos) return found;
    const std::size_t count = keys.ends.size();
    if (keys.slots.size() < 2 * (count + 1)) {
        // Room for twice as many, every key placed again.
        keys.slots.assign(std::bit_ceil(std::max<std::size_t>(512, 4 * (count + 1))), 0);
        for (std::size_t k = 0; k < count; ++k) placeKey(keys.slots, keptKey(keys, k), k);
    }
    placeKey(keys.slots, key, count);
    keys.text += key;
    keys.ends.push_back(static_cast<std::uint32_t>(keys.text.size()));
    return count;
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

// Sorts the tally's finishers (their numbers in the race) by their
// corrected times a byte at a time, lowest first, each time and number kept
// together in one value: no comparison, so no guess of a branch goes
// wrong, as a comparing sort's do about every other time. A byte that every
// time shares (the highest, as a rule) takes no pass.
void sortFinishersByTime(SeriesTally& tally, const std::vector<RaceBoatView>& boats) {
    std::vector<std::size_t>& numbers = tally.finishers;
    std::vector<std::uint64_t>& values = tally.timeValues;
    std::vector<std::uint64_t>& room = tally.room;
    values.clear();
    for (std::size_t k : numbers) {
        // The time as an unsigned number in the same order, above the boat's number.
        const auto time = static_cast<std::uint32_t>(boats[k].correctedTime) ^ 0x80000000U;
        values.push_back(static_cast<std::uint64_t>(time) << 32 | k);
    }
    room.resize(values.size());
    for (int shift = 32; shift < 64 && !values.empty(); shift += 8) {
        const auto digit = [shift](std::uint64_t value) { return static_cast<std::size_t>(value >> shift) & 0xFF; };
        std::array<std::size_t, 257> starts{};
        for (std::uint64_t value : values) ++starts[digit(value) + 1];
        if (starts[digit(values.front()) + 1] == values.size()) continue;
        for (std::size_t d = 1; d < starts.size(); ++d) starts[d] += starts[d - 1];
        for (std::uint64_t value : values) room[starts[digit(value)]++] = value;
        values.swap(room);
    }
    for (std::size_t k = 0; k < values.size(); ++k) numbers[k] = static_cast<std::size_t>(values[k] & 0xFFFFFFFFU);
}

// Each finisher's points: her place by corrected time, boats tied sharing
// the places they cover at their average. Written into the tally's
// finishPoints, indexed like the race's boats, those without a finish given
// noFinish. The finishers are in the order of their corrected times, or in
// any order when inTimeOrder is false.
constexpr Tenths noFinish = -1;

void writeFinishingPoints(SeriesTally& tally, const std::vector<RaceBoatView>& boats, bool inTimeOrder) {
    std::vector<Tenths>& points = tally.finishPoints;
    std::vector<std::size_t>& finishers = tally.finishers;
    points.assign(boats.size(), noFinish);
    finishers.clear();
    for (std::size_t k = 0; k < boats.size(); ++k) {
        if (boats[k].finished) finishers.push_back(k);
    }
    // Boats tied share their points however the tie stands.
    if (!inTimeOrder) sortFinishersByTime(tally, boats);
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

// What the ranking compares, worked out once for each boat that shares her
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
    // out, and each such run is put in their order. (A boat alone on her
    // nett keeps a key of her nett alone.)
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
    return {boat.sailNo, boat.helm, boat.crew, boat.boatClass, boat.resultCode, boat.finished, boat.correctedTime, 0};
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

// True when the boat's sail number (or helm) and class are spelled as the
// standing has them from her latest race: the same spelling is the same boat.
bool spelledAsLatest(const Standing& latest, const RaceBoatView& boat) {
    const bool bySailNo = !isBlank(boat.sailNo);
    return bySailNo == !isBlank(latest.sailNo) && latest.boatClass == boat.boatClass &&
           (bySailNo ? latest.sailNo == boat.sailNo : latest.helm == boat.helm);
}

// The number of the boat in the series, from 0: the boat last met at her
// entry when she is spelled as that boat was, or else the boat her
// spelling names. A boat not met before is the boats' count when she is
// to be kept, or npos.
std::size_t boatNumberOf(SeriesTally& tally, const RaceBoatView& boat, bool keepNew) {
    if (boat.entry >= tally.boatAtEntry.size()) tally.boatAtEntry.resize(boat.entry + 1, 0);
    std::size_t& atEntry = tally.boatAtEntry[boat.entry];
    if (atEntry != 0 && spelledAsLatest(tally.boats[atEntry - 1], boat)) return atEntry - 1;
    writeSpellingKey(tally.key, boat);
    std::size_t b = 0;
    if (const std::size_t spelling = foundKey(tally.spellings, tally.key); spelling != std::string_view::npos) {
        b = tally.spellingBoats[spelling];
    } else {
        writeBoatKey(tally.boatKey, boat);
        b = foundKey(tally.keys, tally.boatKey);
        if (b == std::string_view::npos) {
            if (!keepNew) return b;
            b = keyNumber(tally.keys, tally.boatKey);
        }
        keyNumber(tally.spellings, tally.key);
        tally.spellingBoats.push_back(b);
    }
    atEntry = b + 1;
    return b;
}

// Boat b's entry k of race r: her texts as the race has them, and her score.
void keepEntry(SeriesTally& tally, std::size_t b, const RaceBoatView& boat, std::size_t r, std::size_t k) {
    tally.lastRace[b] = r;
    tally.lastEntry[b] = k;
    Standing& s = tally.boats[b];
    // As her latest race has them, which are as a rule those she had.
    keepLatest(s.sailNo, boat.sailNo);
    keepLatest(s.helm, boat.helm);
    keepLatest(s.crew, boat.crew);
    keepLatest(s.boatClass, boat.boatClass);
    while (s.scores.size() < r) s.scores.push_back({0, "DNC", false});
    if (const Tenths points = tally.finishPoints[k]; points != noFinish) {
        s.scores.push_back({points, "", false});
    } else {
        s.scores.push_back({0, boat.resultCode.empty() ? "DNC" : std::string(boat.resultCode), false});
    }
}

}  // namespace

void addRace(SeriesTally& tally, const std::vector<RaceBoatView>& boats) {
    if (tally.sameBoatTwice) return;
    const std::size_t r = tally.races++;
    writeFinishingPoints(tally, boats, true);
    for (std::size_t k = 0; k < boats.size(); ++k) {
        const std::size_t b = boatNumberOf(tally, boats[k], true);
        if (b == tally.boats.size()) {
            tally.boats.emplace_back().scores.reserve(tally.racesExpected);
            tally.lastRace.push_back(r);
            tally.lastEntry.push_back(k);
            tally.metUnordered.push_back(0);
        } else if (tally.lastRace[b] == r) {
            tally.sameBoatTwice = SameBoatTwice{r, tally.lastEntry[b], k};
            tally.boats.clear();
            return;
        }
        keepEntry(tally, b, boats[k], r, k);
    }
}

bool addRaceInAnyOrder(SeriesTally& tally, const std::vector<RaceBoatView>& boats) {
    // After a boat met twice no race counts, in any order.
    if (tally.sameBoatTwice) return true;
    const std::size_t r = tally.races;
    tally.matched.clear();
    for (const RaceBoatView& boat : boats) {
        const std::size_t b = boatNumberOf(tally, boat, false);
        // A new boat takes her place in the series, and a boat met twice is
        // told, by the results' order.
        if (b == std::string_view::npos || tally.metUnordered[b] == r + 1) return false;
        tally.metUnordered[b] = r + 1;
        tally.matched.push_back(b);
    }
    ++tally.races;
    writeFinishingPoints(tally, boats, false);
    for (std::size_t k = 0; k < boats.size(); ++k) keepEntry(tally, tally.matched[k], boats[k], r, k);
    return true;
}

void addRace(SeriesTally& tally, const RaceOutcome& race) {
    tally.views.clear();
    for (const RaceBoat& boat : race.boats) {
        tally.views.push_back(viewOf(boat));
        tally.views.back().entry = tally.views.size() - 1;
    }
    addRace(tally, tally.views);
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
    tally.racesExpected = races.size();
    for (const RaceOutcome& race : races) addRace(tally, race);
    return scoreSeries(std::move(tally), rule);
}

}  // namespace halvex
