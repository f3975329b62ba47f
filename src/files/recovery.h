// The recovery file: a copy of the race in memory, kept up to date within a
// second of every change, so that a flat battery, a closed terminal or a
// crash during the finish costs no finish times. Each running program keeps
// one of its own in the state folder; Quit removes it; at the next start-up
// after any other ending the officer is offered it back.
#pragma once

#include <string>

namespace halvex {

// This program's own recovery file's full name ("" when the program has no
// state folder).
std::string recoveryFilePath();

// What the recovery file holds for the race in memory: the race in the race
// file format, then the finish line's waiting finishes (when there are any)
// after the end-of-file mark.
std::string recoveryFileText();

// Counts the race in memory as already kept: nothing is written until it
// changes.
void rememberRaceAsKept();
// Nothing is written, as before start-up has settled what the race is,
// until rememberRaceAsKept.
void stopKeepingRecoveryFile();

// True when the race may have changed since it was last kept, so that
// keepRecoveryFile may write: a comparison of the race's values, cheap
// enough for every second.
bool recoveryFileMayBeBehind();

// Writes the race to the recovery file when it has changed since it was
// last kept. Run once a second by the clock tick; it never shows a message
// but one line on row 25 the first time a write fails.
void keepRecoveryFile();

// The same, once more, as the program is ended from outside (a signal, a
// closed terminal), so that the last second's change is kept too. It
// shows nothing: the screen is about to be given back.
void keepRecoveryFileBeforeEnding();

// The officer chose to end: this program's own file is no longer needed.
// The files of other programs, running or ended, stay; those it declined
// are let go.
void removeRecoveryFile();

// At start-up: asks about each recovery file whose program has ended,
// newest first, whether to load it, and loads the first one answered Y.
void offerRecovery();

}  // namespace halvex
