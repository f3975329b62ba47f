// The start sequence of a race of fleets. Its times are whole seconds
// counted from its first step, which falls on a whole second of the clock,
// so every signal and every start recorded is a whole second, and each is
// acted on by the tick as the clock turns to it, as a single countdown is.
// The fleets still to start follow one another: the first fleet's warning
// signal at the first step (or after the lead-in), each other's at the
// start of the one before. A general recall or a postponement halts them
// all; once its flag is lowered the next warning signal comes a minute
// later. The flags that should be flying at any second follow from that
// plan, and each signal's message names the flags it lowers and hoists.
#include "timing/start_sequence.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "core/time_values.h"
#include "platform/platform.h"
#include "timing/signals.h"
#include "ui/screen.h"

namespace halvex {

namespace {

// A fleet's sequence: its warning signal at its full length before the
// start, and its preparatory flag hoisted and lowered at these seconds
// before the start (up 0: no preparatory signal; down 0: lowered with the
// class flag at the start).
struct SequenceShape {
    int minutes;
    int preparatoryUp;
    int preparatoryDown;
};

// clang-format off
const SequenceShape shapes[] = {
    {1,  0,   0},   // warning, start
    {3,  120, 60},  // 3-2-1-0
    {5,  240, 60},  // 5-4-1-0
    {10, 300, 0},   // 10-5-0
};
// clang-format on
constexpr int usualMinutes = 5;

// Every sequence beeps to get ready at 30 seconds and counts its last five.
constexpr int getReadyAt = 30;
constexpr int lastSecondsCounted = 5;
// The X flag comes down by itself this long after its fleet's start.
constexpr int xFlagSeconds = 240;
// From lowering AP or the First Substitute to the next warning signal.
constexpr int haltToWarning = 60;

constexpr const char* postponementFlag = "AP";
constexpr const char* generalRecallFlag = "First Substitute";
constexpr const char* individualRecallFlag = "X";

enum class SignalKind { warning, preparatory, oneMinute, getReady, lastSecond, start };

// A signal of a fleet's sequence, by the seconds left to its start.
struct Mark {
    int secondsLeft;
    SignalKind kind;
};

const SignalSound& soundOf(SignalKind kind) {
    switch (kind) {
        case SignalKind::getReady: return getReadyBeep;
        case SignalKind::lastSecond: return lastSecondSignal;
        case SignalKind::start: return startSignal;
        default: return flagSignal;
    }
}

const char* labelOf(SignalKind kind) {
    switch (kind) {
        case SignalKind::warning: return "WARNING";
        case SignalKind::preparatory: return "PREPARATORY";
        case SignalKind::oneMinute: return "ONE MINUTE";
        case SignalKind::start: return "START";
        default: return "";
    }
}

// What halts the fleets not yet started.
enum class Halt { none, postponed, recalled };

// A flag that should be flying, and what it flies for.
enum class FlagRole { halt, classFlag, preparatory, individualRecall };
struct FlyingFlag {
    FlagRole role;
    int fleet;
    std::string name;
    bool operator==(const FlyingFlag&) const = default;
};
using Flags = std::vector<FlyingFlag>;

struct Sequence {
    bool running = false;
    // The clock's whole second of the first step, which times below count
    // from; past midnight it is 86400 and more.
    double origin = 0.0;
    int length = 0;
    SequenceShape shape{};
    std::vector<Mark> marks;  // the most seconds left first
    // The fleets still to start, in order; the first is in its sequence.
    std::vector<int> toStart;
    int warningAt = 0;  // the first fleet's warning signal
    Halt halt = Halt::none;
    int recalled = 0;     // the fleet under the First Substitute
    int lastStarted = 0;  // the fleet a recall is for; 0 when none
    int lastStartAt = 0;
    // Each fleet's X flag flies until then; 0 when it does not fly.
    std::array<int, maxFleets + 1> xDownAt{};
    std::array<bool, maxFleets + 1> startedHere{};
    int stepShown = -1;  // the last second acted on
    float latestStart = 0.0f;
};
Sequence sequence;

// Seconds since the first step, with fraction; negative before it.
double secondsSinceOrigin() { return -secondsUntil(sequence.origin, clockSeconds()); }

int startOf(std::size_t place) { return sequence.warningAt + sequence.length * static_cast<int>(place + 1); }

float timeOfDay(int second) { return static_cast<float>(std::fmod(sequence.origin + second, secondsPerDay)); }

std::string classFlagName(int fleet) {
    const std::string own = fleets[fleet].classFlag.trimmed();
    return own.empty() ? "class flag" : own;
}

std::string preparatoryFlagShown() { return preparatoryFlagName(raceSetUp.preparatoryFlag); }

// The class and preparatory flags the plan has flying at a second.
void addPlanFlags(int second, Flags& flags) {
    if (sequence.halt != Halt::none) return;
    for (std::size_t i = 0; i < sequence.toStart.size(); ++i) {
        const int start = startOf(i);
        if (second < start - sequence.length || second >= start) continue;
        const int fleet = sequence.toStart[i];
        flags.push_back({FlagRole::classFlag, fleet, classFlagName(fleet)});
        const int left = start - second;
        if (sequence.shape.preparatoryUp > 0 && left <= sequence.shape.preparatoryUp &&
            left > sequence.shape.preparatoryDown) {
            flags.push_back({FlagRole::preparatory, fleet, preparatoryFlagShown()});
        }
        return;
    }
}

// True while the fleet's X flag flies at the second.
bool xFlying(int fleet, int second) {
    const int down = sequence.xDownAt[static_cast<std::size_t>(fleet)];
    return down > 0 && down > second;
}

Flags planFlagsAt(int second) {
    Flags flags;
    addPlanFlags(second, flags);
    return flags;
}

Flags flagsAt(int second) {
    Flags flags;
    if (sequence.halt == Halt::postponed) flags.push_back({FlagRole::halt, 0, postponementFlag});
    if (sequence.halt == Halt::recalled) flags.push_back({FlagRole::halt, 0, generalRecallFlag});
    addPlanFlags(second, flags);
    for (int k = 1; k <= fleetCount; ++k) {
        if (xFlying(k, second)) {
            flags.push_back({FlagRole::individualRecall, k, individualRecallFlag});
        }
    }
    return flags;
}

std::string flagList(const Flags& flags) {
    std::string text;
    for (const FlyingFlag& f : flags) text += (text.empty() ? "" : ", ") + f.name;
    return text;
}

Flags without(const Flags& flags, const Flags& gone) {
    Flags left;
    for (const FlyingFlag& f : flags) {
        if (std::find(gone.begin(), gone.end(), f) == gone.end()) left.push_back(f);
    }
    return left;
}

// "lower Flag 1, P; hoist Flag 2": what goes from before to after.
std::string flagChanges(const Flags& before, const Flags& after) {
    const std::string lowered = flagList(without(before, after));
    const std::string hoisted = flagList(without(after, before));
    std::string text = lowered.empty() ? "" : "lower " + lowered;
    if (!hoisted.empty()) text += (text.empty() ? "" : "; ") + ("hoist " + hoisted);
    return text;
}

std::string labelled(const std::string& label, const std::string& changes) {
    if (changes.empty()) return label;
    return label.empty() ? changes : label + ": " + changes;
}

// "4:00", "10:00".
std::string minutesAndSeconds(int seconds) {
    return std::to_string(seconds / 60) + ":" + twoDigits(static_cast<std::int16_t>(seconds % 60));
}

const Mark* markAt(int secondsLeft) {
    for (const Mark& m : sequence.marks) {
        if (m.secondsLeft == secondsLeft) return &m;
    }
    return nullptr;
}

// The first second after `after` at which anything is due: a signal of the
// fleet in its sequence, or an X flag's time.
int nextDueAfter(int after) {
    int due = INT_MAX;
    if (sequence.halt == Halt::none && !sequence.toStart.empty()) {
        const int start = startOf(0);
        for (const Mark& m : sequence.marks) {
            if (start - m.secondsLeft > after) due = std::min(due, start - m.secondsLeft);
        }
    }
    for (int k = 1; k <= fleetCount; ++k) {
        if (xFlying(k, after)) due = std::min(due, sequence.xDownAt[static_cast<std::size_t>(k)]);
    }
    return due;
}

// What a second of the sequence gave the officer to hear and read.
struct Outcome {
    const SignalSound* sound = nullptr;
    std::string message;
};

void recordStart(int second) {
    const int fleet = sequence.toStart.front();
    fleets[fleet].startTime = timeOfDay(second);
    sequence.latestStart = fleets[fleet].startTime;
    sequence.startedHere[static_cast<std::size_t>(fleet)] = true;
    sequence.lastStarted = fleet;
    sequence.lastStartAt = second;
    sequence.toStart.erase(sequence.toStart.begin());
    sequence.warningAt = second;
}

// Acts on everything due at the second.
Outcome actAt(int second) {
    Outcome outcome;
    const Flags before = flagsAt(second - 1);
    std::string label;
    if (sequence.halt == Halt::none && !sequence.toStart.empty()) {
        const int start = startOf(0);
        if (const Mark* mark = markAt(start - second)) {
            outcome.sound = &soundOf(mark->kind);
            label = labelOf(mark->kind);
            if (mark->kind == SignalKind::getReady) {
                outcome.message = labelled("Get ready", flagChanges(planFlagsAt(start - 1), planFlagsAt(start)));
            } else if (mark->kind == SignalKind::start) {
                recordStart(second);
                if (!sequence.toStart.empty()) label = "START and WARNING";
            }
        }
    }
    if (label.empty()) label = "4 MINUTES AFTER THE START";  // nothing else is due but an X flag's time
    const std::string changes = flagChanges(before, flagsAt(second));
    if (outcome.message.empty() && !changes.empty()) outcome.message = labelled(label, changes);
    return outcome;
}

bool anyXFlying(int second) {
    for (int k = 1; k <= fleetCount; ++k) {
        if (xFlying(k, second)) return true;
    }
    return false;
}

// Once every fleet has started, the sequence stays for one more sequence's
// length, in which the last fleet may still be recalled, and for as long as
// an X flag flies.
bool sequenceOver(int second) {
    return sequence.toStart.empty() && sequence.halt == Halt::none && !anyXFlying(second) &&
           second >= sequence.lastStartAt + sequence.length;
}

// Acts on everything due up to now, each at its own second; the sound and
// message of the latest second that had any.
Outcome catchUp() {
    Outcome latest;
    const double since = secondsSinceOrigin();
    if (since < 0.0) return latest;
    const int now = static_cast<int>(std::floor(since));
    for (int due = nextDueAfter(sequence.stepShown); due <= now; due = nextDueAfter(sequence.stepShown)) {
        sequence.stepShown = due;
        Outcome outcome = actAt(due);
        if (outcome.sound != nullptr) latest.sound = outcome.sound;
        if (!outcome.message.empty()) latest.message = outcome.message;
    }
    sequence.stepShown = std::max(sequence.stepShown, now);
    return latest;
}

void tell(const Outcome& outcome) {
    if (outcome.sound != nullptr) soundSignal(*outcome.sound);
    if (!outcome.message.empty()) centreText(outcome.message, messageRow, true);
}

// Where the sequence is drawn: the fleets above the countdown window, the
// fleet in sequence and its flags inside it, the next signal below.
constexpr int tableRow = 3;
constexpr int tableColumn = 20;
constexpr int flagColumn = 41;
constexpr int startColumn = 52;
constexpr int stateColumn = 61;
constexpr std::size_t stateWidth = 11;
constexpr int fleetRow = 11;
constexpr int countdownRow = 12;
constexpr int flagsRow = 13;
constexpr int insideColumn = 22;
constexpr std::size_t insideWidth = 37;
constexpr int countdownColumn = 30;
constexpr std::size_t countdownWidth = 15;
constexpr int nextRow = 17;

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string fleetState(int fleet, std::size_t place, bool inSequence, int second) {
    if (!inSequence) {
        if (!sequence.startedHere[static_cast<std::size_t>(fleet)]) return "";
        return xFlying(fleet, second) ? "started, X" : "started";
    }
    if (sequence.halt == Halt::postponed) return "postponed";
    if (sequence.halt == Halt::recalled && fleet == sequence.recalled) return "recalled";
    return place == 0 ? "in sequence" : "to come";
}

void drawFleets(int second) {
    setColours(normalForeground, screenBackground);
    putTextAt(tableRow, tableColumn,
              padded("Fleet", flagColumn - tableColumn) + padded("Flag", startColumn - flagColumn) + "Start");
    for (int k = 1; k <= fleetCount; ++k) {
        const auto queued = std::find(sequence.toStart.begin(), sequence.toStart.end(), k);
        const bool inSequence = queued != sequence.toStart.end();
        const auto place = static_cast<std::size_t>(queued - sequence.toStart.begin());
        std::string start;
        if (!inSequence && sequence.startedHere[static_cast<std::size_t>(k)]) {
            start = formatTime(fleets[k].startTime);
        } else if (inSequence && sequence.halt == Halt::none) {
            start = formatTime(timeOfDay(startOf(place)));
        }
        const std::string row = padded(fleetName(k), flagColumn - tableColumn) +
                                padded(fleets[k].classFlag.trimmed(), startColumn - flagColumn) +
                                padded(start, stateColumn - startColumn) +
                                padded(fleetState(k, place, inSequence, second), stateWidth);
        putTextAt(tableRow + k, tableColumn, row);
    }
}

std::string nextSignal(int second) {
    if (sequence.halt == Halt::postponed) return "lower AP; warning signal 1 minute later";
    if (sequence.halt == Halt::recalled) return "lower First Substitute; warning signal 1 minute later";
    if (!sequence.toStart.empty()) {
        const int start = startOf(0);
        for (const Mark& m : sequence.marks) {
            const int due = start - m.secondsLeft;
            if (due <= second) continue;
            const std::string changes = flagChanges(planFlagsAt(due - 1), planFlagsAt(due));
            if (!changes.empty()) return minutesAndSeconds(m.secondsLeft) + " " + changes;
        }
    }
    int down = INT_MAX;
    for (int k = 1; k <= fleetCount; ++k) {
        if (xFlying(k, second)) down = std::min(down, sequence.xDownAt[static_cast<std::size_t>(k)]);
    }
    if (down != INT_MAX) return "lower X at " + formatTime(timeOfDay(down)) + ", or when all have returned";
    return "";
}

void drawCountdownWindow(int second) {
    setColours(normalForeground, windowBackground);
    const bool allStarted = sequence.toStart.empty();
    putTextAt(fleetRow, insideColumn,
              padded(allStarted ? "All fleets started" : "Fleet: " + fleetName(sequence.toStart.front()), insideWidth));
    std::string count;
    if (sequence.halt == Halt::postponed) {
        count = "Postponed";
    } else if (sequence.halt == Halt::recalled) {
        count = "General recall";
    } else {
        count = timeLeftText(allStarted ? 0 : startOf(0) - std::max(second, 0));
    }
    putTextAt(countdownRow, countdownColumn, padded(count, countdownWidth));
    const std::string flying = flagList(flagsAt(second));
    putTextAt(flagsRow, insideColumn,
              padded("Flags up: " + (flying.empty() ? std::string("none") : flying), insideWidth));
}

void drawNext(int second) {
    setColours(normalForeground, screenBackground);
    const std::string next = nextSignal(second);
    putTextAt(nextRow, tableColumn,
              padded(next.empty() ? "" : "Next: " + next, static_cast<std::size_t>(screenColumns - tableColumn + 1)));
}

// A signal made by the officer's key: its flags changed, drawn and told at
// once.
void signalByHand(const Flags& before, const std::string& label, bool sounded) {
    const int second = sequence.stepShown;
    drawStartSequence();
    Outcome outcome;
    if (sounded) outcome.sound = &flagSignal;
    outcome.message = labelled(label, flagChanges(before, flagsAt(second)));
    tell(outcome);
    moveCursor(countdownRow, countdownColumn + static_cast<int>(countdownWidth), false);
}

// Brings the sequence up to the moment of a key; false when it has ended.
bool upToDate() {
    if (!sequence.running) return false;
    const int shown = sequence.stepShown;
    const Outcome outcome = catchUp();
    if (sequence.stepShown != shown) drawStartSequence();
    tell(outcome);
    return true;
}

// The whole second from which a halt's minute to the warning signal runs.
int haltLowered() { return static_cast<int>(std::ceil(secondsSinceOrigin())); }

}  // namespace

void beginStartSequence(int minutes, int leadIn) {
    const SequenceShape* shape = &shapes[0];
    for (const SequenceShape& s : shapes) {
        if (s.minutes == usualMinutes) shape = &s;
    }
    for (const SequenceShape& s : shapes) {
        if (s.minutes == minutes) shape = &s;
    }
    sequence = Sequence{};
    sequence.running = true;
    sequence.origin = std::ceil(clockSeconds());
    sequence.shape = *shape;
    sequence.length = 60 * shape->minutes;
    sequence.marks.push_back({sequence.length, SignalKind::warning});
    if (shape->preparatoryUp > 0) sequence.marks.push_back({shape->preparatoryUp, SignalKind::preparatory});
    if (shape->preparatoryDown > 0) sequence.marks.push_back({shape->preparatoryDown, SignalKind::oneMinute});
    sequence.marks.push_back({getReadyAt, SignalKind::getReady});
    for (int left = lastSecondsCounted; left >= 1; --left) sequence.marks.push_back({left, SignalKind::lastSecond});
    sequence.marks.push_back({0, SignalKind::start});
    for (int k = 1; k <= fleetCount; ++k) sequence.toStart.push_back(k);
    sequence.warningAt = leadIn;
}

bool startSequenceRunning() { return sequence.running; }

void startSequenceStep() {
    if (!sequence.running) return;
    const Outcome outcome = catchUp();
    drawStartSequence();
    tell(outcome);
    moveCursor(countdownRow, countdownColumn + static_cast<int>(countdownWidth), false);
    if (secondsSinceOrigin() >= 0.0 && sequenceOver(sequence.stepShown)) {
        sequence.running = false;
        countdownRunning = flagFalse;
        return;
    }
    requestTickAt(sequence.origin + std::max(sequence.stepShown + 1, 0));
}

void drawStartSequence() {
    const int second = sequence.stepShown;
    drawFleets(second);
    drawCountdownWindow(second);
    drawNext(second);
    setColours(normalForeground, windowBackground);
}

void endStartSequence() { sequence.running = false; }

void signalGeneralRecall() {
    if (!upToDate()) return;
    const int second = sequence.stepShown;
    const Flags before = flagsAt(second);
    if (sequence.halt == Halt::recalled) {
        sequence.halt = Halt::none;
        sequence.warningAt = haltLowered() + haltToWarning;
        signalByHand(before, "WARNING IN 1 MINUTE", true);
        return;
    }
    if (sequence.halt != Halt::none || sequence.lastStarted == 0) return;
    const int fleet = sequence.lastStarted;
    const auto k = static_cast<std::size_t>(fleet);
    fleets[fleet].startTime = 0.0f;
    fleets[fleet].overTheLine = flagFalse;
    sequence.xDownAt[k] = 0;
    sequence.startedHere[k] = false;
    sequence.lastStarted = 0;
    if (raceSetUp.recalledFleet == RecalledFleet::startsAfterLast) {
        sequence.toStart.push_back(fleet);
    } else {
        sequence.toStart.insert(sequence.toStart.begin(), fleet);
    }
    sequence.halt = Halt::recalled;
    sequence.recalled = fleet;
    signalByHand(before, "GENERAL RECALL of " + fleetName(fleet), true);
}

void signalIndividualRecall() {
    if (!upToDate() || sequence.lastStarted == 0) return;
    const int second = sequence.stepShown;
    const Flags before = flagsAt(second);
    const int fleet = sequence.lastStarted;
    int& down = sequence.xDownAt[static_cast<std::size_t>(fleet)];
    if (xFlying(fleet, second)) {
        down = 0;
        signalByHand(before, "ALL RETURNED", false);
        return;
    }
    if (second >= sequence.lastStartAt + xFlagSeconds) return;
    down = sequence.lastStartAt + xFlagSeconds;
    fleets[fleet].overTheLine = flagTrue;
    signalByHand(before, "INDIVIDUAL RECALL of " + fleetName(fleet), true);
}

void signalPostponement() {
    if (!upToDate()) return;
    const Flags before = flagsAt(sequence.stepShown);
    if (sequence.halt == Halt::postponed) {
        sequence.halt = Halt::none;
        sequence.warningAt = haltLowered() + haltToWarning;
        signalByHand(before, "WARNING IN 1 MINUTE", true);
        return;
    }
    if (sequence.halt != Halt::none || sequence.toStart.empty()) return;
    sequence.halt = Halt::postponed;
    signalByHand(before, "POSTPONED", true);
}

float latestStartRecorded() { return sequence.latestStart; }

}  // namespace halvex
