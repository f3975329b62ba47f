// Saving and loading race files.
#include "files/race_file.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/text.h"
#include "core/time_values.h"
#include "errors/error_trap.h"
#include "errors/output_file.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

namespace {

const std::string lineEnd = "\r\n";
const std::string headerWords = "HVX RESULTS FILE";
const std::string headerLine = headerWords + " (v1.3)";
// The header of a race with fleets. Readers that know only one start take
// a file as theirs by the words above, so these refuse it there rather
// than have its boats timed from one start.
const std::string fleetsHeaderWords = "HVX FLEETS FILE";
const std::string fleetsHeaderLine = fleetsHeaderWords + " (v2.0)";
// Lines of a competitor in a file with fleets.
constexpr std::size_t fleetCompetitorLines = 10;
// Follows the header of a race scored in star mode.
constexpr char starMark = '*';

enum class NumberRead { ok, missing, tooLarge };

// A whole number between the field's limits, with blanks or tabs around it:
// a minus sign or none ("+" may stand before either), then digits only.
template <typename Number>
NumberRead readWhole(std::string_view line, Number& value) {
    std::string_view text = blanksSkipped(line, blankOrTab);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* last = text.data() + text.size();
    // Read as a long long: the field's own limits then say what is too
    // large, for an unsigned field as for a signed one.
    long long n = 0;
    auto [end, error] = std::from_chars(text.data(), last, n);
    if (error == std::errc::invalid_argument || end != last) return NumberRead::missing;
    if (error == std::errc::result_out_of_range) return NumberRead::tooLarge;
    if (n < std::numeric_limits<Number>::min() || n > std::numeric_limits<Number>::max()) {
        return NumberRead::tooLarge;
    }
    value = static_cast<Number>(n);
    return NumberRead::ok;
}

// The last second of the day: a start or finish time beyond it, or below
// 0, is none that a race can have.
constexpr std::int32_t lastSecondOfDay = secondsPerDay - 1;

// The start time: seconds since midnight. A file edited by hand may give it
// a fraction, which is rounded as a save rounds it, so that the race in
// memory is the one its next save writes. False for any line that holds no
// time of day, however large or small its number.
bool readStartTime(std::string_view line, float& value) {
    std::string_view text = blanksSkipped(line, blankOrTab);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double d = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    // Looked at as a double: a number beyond a float's range must not
    // become one. (Not a number fails both tests.)
    if (!(d >= 0 && d <= lastSecondOfDay)) return false;
    const std::int32_t whole = roundHalfEven(d);
    if (whole > lastSecondOfDay) return false;
    value = static_cast<float>(whole);
    return true;
}

// Keeps the first problem met; reading goes on only while there is none.
struct Reader {
    const std::vector<std::string_view>& lines;
    std::size_t next = 0;
    RaceFileProblem problem = RaceFileProblem::none;

    bool more() const { return next < lines.size(); }
    const std::string_view* line() {
        if (problem != RaceFileProblem::none) return nullptr;
        if (!more()) {
            problem = RaceFileProblem::corrupt;
            return nullptr;
        }
        return &lines[next++];
    }
    // A text field without the blanks before it: a part of its line, which
    // the field copies.
    std::string_view text() {
        const std::string_view* l = line();
        return l == nullptr ? std::string_view() : leadingBlanksSkipped(*l);
    }
    void note(NumberRead read) {
        if (read == NumberRead::missing) problem = RaceFileProblem::corrupt;
        if (read == NumberRead::tooLarge) problem = RaceFileProblem::numberTooLarge;
    }
    template <typename Number>
    void number(Number& value) {
        if (const std::string_view* l = line()) note(readWhole(*l, value));
    }
    // A time of day. One outside the day makes the file corrupt rather
    // than a number too large: only a damaged or hand-made file holds one,
    // and the listings could not agree where such a boat stands.
    void timeOfDay(std::int32_t& value) {
        const std::string_view* l = line();
        if (l == nullptr) return;
        if (readWhole(*l, value) != NumberRead::ok || value < 0 || value > lastSecondOfDay) {
            problem = RaceFileProblem::corrupt;
        }
    }
    void startSeconds(float& value) {
        const std::string_view* l = line();
        if (l != nullptr && !readStartTime(*l, value)) problem = RaceFileProblem::corrupt;
    }
    // A number that must lie between lowest and highest: a count, a rule, a
    // fleet. Any other makes the file corrupt.
    template <typename Number>
    void numberBetween(Number& value, long long lowest, long long highest) {
        const std::string_view* l = line();
        if (l == nullptr) return;
        if (readWhole(*l, value) != NumberRead::ok || value < lowest || value > highest) {
            problem = RaceFileProblem::corrupt;
        }
    }
    // Nothing but empty lines left: no further block.
    bool onlyEmptyLinesLeft() const {
        for (std::size_t i = next; i < lines.size(); ++i) {
            if (!lines[i].empty()) return false;
        }
        return true;
    }
    // The blocks that follow, not read: one for every blockLines lines, or
    // part of them, up to the last line that is not empty.
    std::size_t blocksLeft(std::size_t blockLines) const {
        std::size_t end = lines.size();
        while (end > next && lines[end - 1].empty()) --end;
        return (end - next + blockLines - 1) / blockLines;
    }
};

}  // namespace

const Notice fileNotFoundMessage = {"File not found", {"This file does not exist."}, {anyKeySentence, 3}};
const Notice invalidFileMessage = {"Invalid File", {"This is not a results file"}, {anyKeySentence, 3}};

Notice boatsLeftOutMessage(const std::string& fileName, std::size_t leftOut) {
    const std::string held = std::to_string(maxCompetitors + leftOut);
    const std::string room = std::to_string(maxCompetitors);
    const std::string last = leftOut == 1 ? "one was" : std::to_string(leftOut) + " were";
    Notice notice = {"Load Race",
                     {fileName + " holds " + held + " boats;", "a race has room for " + room + ".",
                      "The last " + last + " left out."},
                     {anyKeySentence, 4}};
    widenFirstLine(notice);
    return notice;
}

void locateRaceFile(const std::string& path) {
    const std::string folder = folderOf(path);
    dataPath = folder.empty() ? std::string(defaultDataPath) : folder;
    std::string name = nameOf(path);
    if (name.size() > raceFileExtension.size() &&
        capitals(name.substr(name.size() - raceFileExtension.size())) == capitals(raceFileExtension)) {
        name.resize(name.size() - raceFileExtension.size());
    }
    raceFileName = name;
}

std::string dataFileName(std::string_view extension) { return dataPath + raceFileName + std::string(extension); }

namespace {

// A race whose fleets were never set up: one fleet, as every race was
// before fleets, saved in the file every version reads.
bool fleetsSetUp() {
    Fleet first = fleets[1];
    first.startTime = 0.0f;
    return raceHasFleets() || !(first == Fleet{}) || !(raceSetUp == RaceSetUp{});
}

// The count of fleets, the set-up of the starts, then each fleet.
void appendFleets(std::string& text) {
    text += numberForm(fleetCount) + lineEnd;
    for (long long n :
         {static_cast<long long>(raceSetUp.sequenceMinutes), static_cast<long long>(raceSetUp.preparatoryFlag),
          static_cast<long long>(raceSetUp.recalledFleet), static_cast<long long>(raceSetUp.fleetsScoredTogether)}) {
        text += numberForm(n) + lineEnd;
    }
    for (int k = 1; k <= fleetCount; ++k) {
        const Fleet& f = fleets[k];
        for (std::string_view field : {f.name.stored(), f.classFlag.stored()}) {
            text.append(field);
            text += lineEnd;
        }
        text += numberForm(static_cast<long long>(f.rule)) + lineEnd;
        text += f.classes + lineEnd;
        text += numberForm(f.lowestHandicap) + lineEnd + numberForm(f.highestHandicap) + lineEnd;
        text += numberForm(roundHalfEven(f.startTime)) + lineEnd;
        for (long long n : {static_cast<long long>(f.overTheLine), static_cast<long long>(f.courseLaps),
                            static_cast<long long>(f.lapRule), static_cast<long long>(f.shortened)}) {
            text += numberForm(n) + lineEnd;
        }
    }
}

// After the end-of-file mark, where a reader of race files stops: this
// head line, then a line for each boat with crossings, its block's number
// in the file and the times of day of its crossings.
constexpr const char* crossingsHead = "Halvex crossings of the line";

void appendCrossings(std::string& text) {
    std::string section;
    int block = 0;
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[k];
        if (!recordInUse(c)) continue;
        ++block;
        if (c.crossings.empty()) continue;
        section += std::to_string(block);
        for (std::int32_t time : c.crossings) section += ' ' + std::to_string(time);
        section += lineEnd;
    }
    if (!section.empty()) text += std::string(1, dosEndOfFile) + crossingsHead + lineEnd + section;
}

// The race file's bytes; without the corrected times (as 0) when scored
// is false.
std::string raceText(bool scored) {
    const bool withFleets = fleetsSetUp();
    std::string text = withFleets ? fleetsHeaderLine : headerLine;
    if (starMode) text += starMark;
    text += lineEnd + (withFleets ? "4 10" : "4 9") + lineEnd;
    text += raceName + lineEnd + raceDate + lineEnd + raceOfficer + lineEnd;
    if (withFleets) {
        appendFleets(text);
    } else {
        text += numberForm(roundHalfEven(startTime)) + lineEnd;
    }
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[k];
        if (!recordInUse(c)) continue;
        for (std::string_view field : {c.helm.stored(), c.crew.stored(), c.sailNo.stored(), c.boatClass.stored()}) {
            text.append(field);
            text += lineEnd;
        }
        for (long long n : {static_cast<long long>(c.handicap), static_cast<long long>(c.finishTime),
                            static_cast<long long>(scored ? c.correctedTime : 0), static_cast<long long>(c.laps)}) {
            text += numberForm(n) + lineEnd;
        }
        text.append(c.resultCode.stored());
        text += lineEnd;
        if (withFleets) text += numberForm(c.fleet) + lineEnd;
    }
    appendCrossings(text);
    return text;
}

bool raceEmpty() {
    if (!isBlank(raceName) || !isBlank(raceDate) || !isBlank(raceOfficer)) return false;
    for (int k = 1; k <= maxCompetitors; ++k) {
        if (recordInUse(competitors[k])) return false;
    }
    return true;
}

}  // namespace

// The corrected times are left out of the comparison: scoring works them
// out again from what the officer entered, so viewing the results of a
// saved race loses nothing. The finish line's waiting finishes go into no
// race file: while any waits, the race is not all saved.
bool raceSaved() { return waitingFinishes.empty() && (raceEmpty() || raceText(false) == savedRaceText); }

std::string raceFileText() { return raceText(true); }

std::vector<std::string_view> splitLineViews(std::string_view bytes) {
    std::vector<std::string_view> lines;
    bytes = bytes.substr(0, bytes.find(dosEndOfFile));
    while (!bytes.empty()) {
        auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    const std::vector<std::string_view> views = splitLineViews(bytes);
    return std::vector<std::string>(views.begin(), views.end());
}

RaceFileReading parseRaceFile(const std::vector<std::string>& lines) {
    return parseRaceFile(std::vector<std::string_view>(lines.begin(), lines.end()));
}

namespace {

// A flag as the file writes one: 0 or -1.
void readFlag(Reader& in, Flag& flag) { in.numberBetween(flag, flagTrue, flagFalse); }

void readFleets(Reader& in, RaceSetUp& setUp, std::vector<Fleet>& fleetsRead) {
    std::int16_t count = 0;
    in.numberBetween(count, 1, maxFleets);
    in.numberBetween(setUp.sequenceMinutes, 1, 10);
    std::int16_t choice = 0;
    in.numberBetween(choice, static_cast<int>(PreparatoryFlag::p), static_cast<int>(PreparatoryFlag::iAndZ));
    setUp.preparatoryFlag = static_cast<PreparatoryFlag>(choice);
    in.numberBetween(choice, static_cast<int>(RecalledFleet::startsAtOnce),
                     static_cast<int>(RecalledFleet::startsAfterLast));
    setUp.recalledFleet = static_cast<RecalledFleet>(choice);
    readFlag(in, setUp.fleetsScoredTogether);
    for (int k = 0; k < count && in.problem == RaceFileProblem::none; ++k) {
        Fleet f;
        f.name = in.text();
        f.classFlag = in.text();
        std::int16_t rule = 0;
        in.numberBetween(rule, static_cast<int>(FleetRule::otherBoats), static_cast<int>(FleetRule::handicaps));
        f.rule = static_cast<FleetRule>(rule);
        f.classes = std::string(in.text().substr(0, fleetClassesWidth));
        in.number(f.lowestHandicap);
        in.number(f.highestHandicap);
        in.startSeconds(f.startTime);
        readFlag(in, f.overTheLine);
        in.numberBetween(f.courseLaps, 0, std::numeric_limits<std::int16_t>::max());
        std::int16_t lapRule = 0;
        in.numberBetween(lapRule, static_cast<int>(LapRule::asWritten), static_cast<int>(LapRule::lappedBehind));
        f.lapRule = static_cast<LapRule>(lapRule);
        readFlag(in, f.shortened);
        fleetsRead.push_back(f);
    }
}

}  // namespace

void takeCrossings(std::string_view bytes, RaceFileContents& race) {
    const std::string head = std::string(1, dosEndOfFile) + crossingsHead;
    const std::size_t at = bytes.find(head);
    if (at == std::string_view::npos) return;
    // A line that holds no boat of the race, or a time outside the day, is
    // passed over: the crossings only show how a boat's laps were sailed.
    for (std::string_view line : splitLineViews(bytes.substr(at + head.size()))) {
        std::vector<std::int32_t> numbers;
        std::string_view rest = line;
        while (true) {
            rest = blanksSkipped(rest, blankOrTab);
            if (rest.empty()) break;
            std::int32_t n = 0;
            auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
            if (error != std::errc() || n < 0) {
                numbers.clear();
                break;
            }
            numbers.push_back(n);
            rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        }
        if (numbers.size() < 2 || numbers[0] < 1 || static_cast<std::size_t>(numbers[0]) > race.entries.size()) {
            continue;
        }
        std::vector<std::int32_t> times(numbers.begin() + 1, numbers.end());
        if (std::any_of(times.begin(), times.end(), [](std::int32_t t) { return t > lastSecondOfDay; })) continue;
        race.entries[static_cast<std::size_t>(numbers[0] - 1)].crossings = times;
    }
}

RaceFileReading parseRaceFile(const std::vector<std::string_view>& lines) {
    RaceFileReading reading;
    if (lines.empty()) {
        reading.problem = RaceFileProblem::corrupt;
        return reading;
    }
    const std::string_view header = lines[0];
    const bool withFleets = header.substr(0, fleetsHeaderWords.size()) == fleetsHeaderWords;
    if (!withFleets && header.substr(0, headerWords.size()) != headerWords) {
        reading.problem = RaceFileProblem::notRaceFile;
        return reading;
    }
    RaceFileContents& race = reading.contents;
    race.starMode = !header.empty() && header.back() == starMark ? flagTrue : flagFalse;
    // Room for as many entries as the lines could hold, so that none is
    // copied again as the list grows.
    race.entries.reserve(std::min<std::size_t>(maxCompetitors, lines.size() / 7 + 1));
    Reader in{lines, 1};
    const std::string_view* layout = in.line();
    const bool nineLines = withFleets || (layout != nullptr && !layout->empty() && layout->back() == '9');
    race.raceName = in.text();
    race.raceDate = in.text();
    race.raceOfficer = in.text();
    if (withFleets) {
        readFleets(in, race.setUp, race.fleets);
    } else {
        Fleet only;
        in.startSeconds(only.startTime);
        race.fleets.push_back(only);
    }
    const auto fleetsRead = static_cast<long long>(race.fleets.size());
    while (in.problem == RaceFileProblem::none && in.more() && race.entries.size() < maxCompetitors &&
           !in.onlyEmptyLinesLeft()) {
        Competitor c;
        c.helm = in.text();
        c.crew = in.text();
        c.sailNo = in.text();
        c.boatClass = in.text();
        in.number(c.handicap);
        in.timeOfDay(c.finishTime);
        in.number(c.correctedTime);
        if (nineLines) {
            in.number(c.laps);
            c.resultCode = in.text();
        }
        if (withFleets) in.numberBetween(c.fleet, 0, fleetsRead);
        race.entries.push_back(c);
    }
    // A boat put by hand in the one fleet of a race is in it by the rules
    // as well; as none, it saves as a race of one fleet always has.
    if (race.fleets.size() == 1) {
        for (Competitor& c : race.entries) c.fleet = 0;
    }
    reading.problem = in.problem;
    if (reading.problem == RaceFileProblem::none) {
        reading.boatsLeftOut = in.blocksLeft(withFleets ? fleetCompetitorLines : nineLines ? 9 : 7);
    }
    return reading;
}

void applyRaceFile(const RaceFileContents& race, UnnamedRace unnamed) {
    starMode = race.starMode;
    raceName = race.raceName.empty() && unnamed == UnnamedRace::takesFileName ? raceFileName : race.raceName;
    raceDate = race.raceDate;
    raceOfficer = race.raceOfficer;
    fleets = {};
    raceSetUp = race.setUp;
    fleetCount = static_cast<std::int16_t>(std::max<std::size_t>(1, race.fleets.size()));
    for (std::size_t k = 0; k < race.fleets.size(); ++k) fleets[k + 1] = race.fleets[k];
    // Finishes waiting on the finish line belonged to the race before.
    waitingFinishes.clear();
    // Nothing of the race before stays in a record, a finish time least of
    // all: a record the file does not fill would show as a finisher with
    // no name, and the next save would write it as a boat.
    for (int i = 1; i <= maxCompetitors; ++i) {
        order[i] = static_cast<std::int16_t>(i);
        const auto entry = static_cast<std::size_t>(i - 1);
        competitors[i] = entry < race.entries.size() ? race.entries[entry] : Competitor{};
    }
}

// Every line, so that the boats beyond the table's room can be counted
// (the channel reads no file larger than any race file can be).
void readChannelLines(RaceFileLines& file) {
    readLines(file.text, file.lines, std::numeric_limits<std::size_t>::max());
}

bool saveRace(const std::string& fileName) {
    const bool written = writeOutputFile(fileName, "Save Race", "Saving Race File...", raceFileText());
    if (written) savedRaceText = raceText(false);
    return written;
}

bool loadRace(UnnamedRace unnamed) {
    clearErrorState();
    openForReading(dataFileName(raceFileExtension));
    if (errorFlag) {
        closeChannel();
        if (errorNumber == errorFileNotFound) {
            showNotice(fileNotFoundMessage);
            pause();
        }
        clearErrorState();
        return false;
    }
    showProgress("Load Race", "Loading Race File...");
    RaceFileLines file;
    readChannelLines(file);
    closeChannel();
    if (errorFlag) {
        // The trap has told the user why the file could not be read.
        clearErrorState();
        return false;
    }
    RaceFileReading reading = parseRaceFile(file.lines);
    takeCrossings(textAfterEndOfFile(), reading.contents);
    switch (reading.problem) {
        case RaceFileProblem::notRaceFile:
            showNotice(invalidFileMessage);
            pause();
            return false;
        case RaceFileProblem::corrupt: errorTrap(errorInputPastEnd); return false;
        case RaceFileProblem::numberTooLarge: errorTrap(errorOverflow); return false;
        case RaceFileProblem::none: break;
    }
    applyRaceFile(reading.contents, unnamed);
    if (reading.boatsLeftOut == 0) {
        savedRaceText = raceText(false);
    } else {
        // What is in memory is not what the file holds: a save would lose
        // the boats left out.
        savedRaceText.clear();
        showNotice(boatsLeftOutMessage(raceFileName + raceFileExtension, reading.boatsLeftOut));
        pause();
    }
    return true;
}

}  // namespace halvex
