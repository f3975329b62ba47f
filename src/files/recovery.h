// The recovery file: a copy of the race in memory, kept up to date within a
// second of every change, so that a flat battery, a closed terminal or a
// crash during the finish costs no finish times. Quit removes it; at the
// next start-up after any other ending the officer is offered it back.
#pragma once

#include <string>

namespace halvex {

// The recovery file's full name ("" when the program has no state folder).
std::string recoveryFilePath();

// Counts the race in memory as already kept: nothing is written until it
// changes.
void rememberRaceAsKept();
// Nothing is written, as before start-up has settled what the race is,
// until rememberRaceAsKept.
void stopKeepingRecoveryFile();

// Writes the race to the recovery file when it has changed since it was
// last kept. Run once a second by the clock tick; it never shows a message
// but one line on row 25 the first time a write fails.
void keepRecoveryFile();

// The officer chose to end: the file is no longer needed.
void removeRecoveryFile();

// At start-up: when a recovery file is there, asks whether to load it and
// does so on Y.
void offerRecovery();

}  // namespace halvex
