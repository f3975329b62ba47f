// Where the program's own files live: the directory it was started in, the
// directory of the executable, and whole files written so that a failure
// never leaves a damaged copy behind.
#pragma once

#include <string>
#include <string_view>

namespace halvex {

// The directory the program was started in. The program never changes its
// working directory, so this is the working directory unless a test has
// named another one.
std::string startDirectory();
void setStartDirectory(const std::string& directory);

// The directory holding the running executable ("" when it cannot be
// found). Tests may name another one; "" names none.
std::string programDirectory();
void setProgramDirectory(const std::string& directory);

// A directory and a file name joined with one separator.
std::string pathIn(const std::string& directory, std::string_view name);

bool fileExists(const std::string& path);

// Writes the text into a new file beside path, then renames it over path,
// so that a failed write (a full disk, no permission) leaves any earlier
// file whole. A failure goes to the error handler with its program number
// and removes the new file.
void replaceFile(const std::string& path, std::string_view contents);
// The same without the error handler: returns 0, or the errno value.
int replaceFileQuietly(const std::string& path, std::string_view contents);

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
