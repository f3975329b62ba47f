// Files the program keeps for itself, away from the officer's race files:
// where they live, and writing one whole or not at all.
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

// Replaces the file with the bytes: written beside it, flushed to the disk
// and renamed over it, so the file is always either the old one or the new
// one. Returns 0, or the errno value of the failure (nothing is left
// behind then).
int replaceFile(const std::string& path, std::string_view bytes);

// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes);

bool fileExists(const std::string& path);
void removeFile(const std::string& path);

}  // namespace halvex
