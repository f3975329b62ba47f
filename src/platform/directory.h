// Directories of race files: whether one can be used, what it holds, and
// the room left on its disk. The program never changes its working
// directory; a relative path is always taken from where it was started.
#pragma once

#include <string>
#include <vector>

namespace halvex {

// Checks that the directory exists and can be entered. Failures go to the
// error handler: 76 when there is no such directory, 75 when it cannot be
// entered.
void changeDirectory(const std::string& directory);

// Writes from the cursor: the directory in full, then one cell of 18
// columns per file whose extension matches (in any letter case), as many a
// row as fit in 80 columns, then the free space and "Bytes free". A name
// too long for its cell is cut, with a "~" at the cut. With no matching
// file only the first line is written and error 53 is reported.
void listDirectory(const std::string& directory, const std::string& extension);

// Bytes free to an ordinary user on the file system holding the directory;
// -1 when it cannot be told.
long long freeSpace(const std::string& directory);

// --- the system's side ---------------------------------------------------

// The program error number for a failure to use a directory: one that is
// not there, or a file in its place, is "path not found" (76).
int directoryError(int osError);
// The names of the regular files in the directory. Returns 0, or the errno
// value of the failure.
int regularFilesIn(const std::string& directory, std::vector<std::string>& names);
// The directory's full name, or the name as given when it cannot be told.
std::string fullPathOf(const std::string& directory);

}  // namespace halvex
