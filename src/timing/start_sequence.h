// The start sequence of a race of fleets: every fleet's sequence in turn,
// each fleet's warning signal at the start of the fleet before it, with the
// general recall, the individual recall and the postponement that break it.
#pragma once

namespace halvex {

// Begins the sequences of every fleet, in starting order, each the given
// number of minutes long (1, 3, 5 or 10; any other number runs the usual
// 5). Its first step comes at the clock's next whole second (at once on a
// whole second), and the first warning signal the lead-in's seconds after
// that. It runs from the first tick after countdownRunning is set.
void beginStartSequence(int minutes, int leadIn);

// True from beginStartSequence until it ends: the tick then steps it
// instead of the countdown of a race of one fleet.
bool startSequenceRunning();

// The tick's step: acts on every signal, start and flag due since the last
// step, each at its own second; draws the sequence; and clears
// countdownRunning once every fleet has started and nothing is left to
// signal.
void startSequenceStep();

// Draws the whole sequence as of its last step.
void drawStartSequence();

// Ends it (Escape, or however the screen is left); every start already
// recorded stays.
void endStartSequence();

// The officer's signals. Each hoists its flag, or lowers it when it flies,
// and does nothing when it cannot be made now.
// General recall of the fleet that started last: its start is cancelled and
// the fleets not started wait; lowering the First Substitute brings the
// next warning signal a minute later.
void signalGeneralRecall();
// Individual recall of the fleet that started last: the X flag, lowered by
// itself four minutes after that start.
void signalIndividualRecall();
// Postponement: the fleets not started wait; lowering AP brings the next
// warning signal a minute later.
void signalPostponement();

// The latest start the sequence recorded, seconds since midnight.
float latestStartRecorded();

}  // namespace halvex
