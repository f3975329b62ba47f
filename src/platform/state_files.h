// Files the program keeps for itself, away from the officer's race files:
// where they live (program_files.h writes them whole).
#pragma once

#include <string>
#include <string_view>

namespace halvex {

// The program's own state folder: $XDG_STATE_HOME/halvex when that names an
// absolute folder, else ~/.local/state/halvex; "" when neither can be told.
// The folder is not created here.
std::string stateFolder();

// Creates the folder and its parents as needed (private to the user).
// Returns 0, or the errno value of the failure.
int makeFolder(const std::string& folder);

// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes);

void removeFile(const std::string& path);

}  // namespace halvex
