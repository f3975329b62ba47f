// The program as a whole: start-up, the main loop and the one way out.
#pragma once

#include <string>
#include <vector>

#include "core/version.h"

namespace halvex {

// What the words of the command line ask of the program on the terminal.
struct StartWords {
    bool monochrome = false;
    std::string raceFile;  // "" when none is named
};

// Each word alone: MONO, in any letter case and with blanks before it,
// chooses the monochrome scheme; a word of blanks says nothing; any other
// word names the race file to load at start. Returns why the words cannot
// be taken (a second race file, an option the program does not have), ""
// when they can.
std::string readStartWords(const std::vector<std::string>& words, StartWords& start);

// Runs the program on the backend set with setBackend, from start-up until
// the officer confirms Quit. The argument is the command-line word that
// chooses the colour scheme ("" when there is none); raceFile, when not
// empty, is loaded once the recovery file has been offered.
void runProgram(const std::string& argument, const std::string& raceFile = "");

}  // namespace halvex
