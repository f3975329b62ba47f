// Where the program's own files live: the directory it was started in, the
// directory of the executable, and whole files written so that a failure
// never leaves a damaged copy behind.
#pragma once

#include <cstddef>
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

// No file the program reads comes near these limits. A race file of 200
// entries with every field full is about 26 KB and the class table about
// 6 KB; a file in which every line a reader looks at (the 1806 of a race
// file, the 400 of the table) held longestLineRead characters and CR LF
// would be 464 KB. A larger file, or a longer line, is none of the
// program's files: it may have no end, as /dev/zero has none.
inline constexpr std::size_t largestFileRead = 512 * 1024;
inline constexpr std::size_t longestLineRead = 255;
// Ctrl+Z, with which DOS marks the end of a text file: nothing after it is
// read.
inline constexpr char dosEndOfFile = '\x1a';

// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes);

void removeFile(const std::string& path);

}  // namespace halvex
