// The command line's --classes mode.
#pragma once

#include <string>

namespace halvex {

// --classes: handicap.dat in the start directory made from a published
// list of Portsmouth numbers (LIST.tsv or LIST.csv), written as the program
// saves the table. Returns the exit status: 0 written (what the table holds
// otherwise than the list is told on standard error), 1 the list could not
// be read, a row of it is refused (each with its line number, on standard
// error; nothing is written) or the table could not be written.
int runClassList(const std::string& listPath);

}  // namespace halvex
