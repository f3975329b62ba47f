// Where the program's own files live (the directory it was started in, the
// directory of the executable, the state folder), the one way every file
// the program writes is written, so that a failure never leaves a damaged
// copy behind, and the care with which files are read.
#pragma once

#include <cstddef>
#include <cstdint>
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

// An open file of the system's: a descriptor, or on Windows a handle.
using FileHandle = std::intptr_t;
inline constexpr FileHandle noFileHandle = -1;
void closeFile(FileHandle file);

// The working directory ("." when it cannot be told) and the executable's.
std::string workingDirectory();
std::string executableDirectory();

// This program's process id, and whether a process of the id has ended:
// false while any process, of any user, runs under it.
long currentProcessId();
bool processHasEnded(long processId);

// A directory and a file name joined with one separator ("/", on Windows
// "\", unless the directory ends in one).
std::string pathIn(const std::string& directory, std::string_view name);

bool fileExists(const std::string& path);

// The folder part of a path up to and including its last separator ("/";
// on Windows "\", "/" or a drive's ":"), or "" for a
// bare name; the same as a folder to open ("." for a bare name); and the
// name after it.
std::string folderOf(const std::string& path);
std::string folderToOpen(const std::string& path);
std::string nameOf(const std::string& path);

// A file being written under a name of its own beside the file it is to
// replace, and renamed over that file only once it is complete on disk.
// The temporary name is unique and the file is created new (O_EXCL), so
// nothing already at a name, a planted link least of all, is ever written
// through; a link at the file's own name is replaced by the rename.
struct FileReplacement {
    std::string path;       // the file it replaces
    std::string temporary;  // its name until then ("" when none)
    FileHandle handle = noFileHandle;
};
// A name in path's folder that no one can tell beforehand: a file planted
// there in advance is not likely to be met, and one that is makes the
// program pick another name rather than write into it. It holds the name
// it replaces and the writer's process id, for removeLeftTemporaryFiles.
std::string temporaryName(const std::string& path);
// Creates the temporary file in path's folder. Returns 0, or the errno
// value of the failure.
int startReplacement(FileReplacement& file, const std::string& path);
// Returns 0, or the errno value of the failed write.
int writeReplacement(FileReplacement& file, std::string_view text);
// Syncs the file to disk, closes it, renames it over path and syncs the
// folder, so that the new name lasts as the bytes do. Returns 0, or the
// errno value of the step that failed; a failure before the rename removes
// the temporary file and leaves the old file whole.
int finishReplacement(FileReplacement& file);
// Closes and removes the temporary file: the old file stays as it was.
void abandonReplacement(FileReplacement& file);
// The steps these are made of on each system. Syncs the new file to disk
// and closes it, whatever failed before (failure: the errno value of an
// earlier step, or 0); returns 0, or the errno value of the first failure.
int completeNewFile(FileReplacement& file, int failure);
// Renames the complete, closed temporary file over the path: 0, or the
// errno value of the failure.
int moveOver(const FileReplacement& file);
// Gives the complete, closed temporary file the path's name only when no
// file has it: 0, EEXIST, or the errno value of the failure.
int takeNewName(FileReplacement& file);
// Makes a rename in the path's folder last through a power cut.
int syncFolder(const std::string& path);

// Removes the temporary files that writes of the file at path left beside
// it when they were cut short: each one whose writer (the process id in its
// name) has ended. A process running under that id may be another one by
// now: its file stays until that one ends too. Only for a file whose lock
// the caller holds, so that no program this system does not see (on
// another machine sharing the folder, say) may still be writing it.
void removeLeftTemporaryFiles(const std::string& path);

// A whole file written as above. A failure goes to the error handler with
// its program number.
void replaceFile(const std::string& path, std::string_view contents);
// The same without the error handler: returns 0, or the errno value.
int replaceFileQuietly(const std::string& path, std::string_view contents);

// A whole file written as the one writer writes it, but under a name that
// no file holds yet: the file is complete on disk before it takes the name,
// and a file or a link already at the name is never replaced. Returns 0,
// EEXIST when the name is taken, or the errno value of the step that
// failed; either way no temporary file is left behind.
int createNewFile(const std::string& path, std::string_view contents);

// The program's own state folder: $XDG_STATE_HOME/halvex when that names an
// absolute folder, else ~/.local/state/halvex; on Windows
// %LOCALAPPDATA%\halvex. "" when none can be told.
// The folder is not created here.
std::string stateFolder();

// Creates the folder and its parents as needed (private to the user).
// Returns 0, or the errno value of the failure.
int makeFolder(const std::string& folder);

// No file the program reads comes near these limits: a race file of every
// boat a race has room for, every field full, and the class table are far
// smaller, and no field is near the longest line. A larger file, or a
// longer line, is none of the program's files: it may have no end, as
// /dev/zero has none.
inline constexpr std::size_t largestFileRead = 512 * 1024;
inline constexpr std::size_t longestLineRead = 255;
// Ctrl+Z, with which DOS marks the end of a text file: nothing after it is
// read.
inline constexpr char dosEndOfFile = '\x1a';

// Opens a file for reading without waiting: a pipe with no writer, or a
// device with nothing to give, does not hold the program up. Returns the
// file, or noFileHandle with errno set.
FileHandle openToRead(const std::string& path);
// True when the open file is a folder.
bool isFolder(FileHandle file);

// Why a name could not be opened: a name in a folder that is not there is
// "path not found" rather than "file not found".
int openFailure(int osError, const std::string& path);

enum class FileRead { whole, refused, failed };
// Reads the whole of an open file into bytes. Refused when it is not a
// regular file or holds more than largestFileRead bytes (nothing more is
// read, so a file without end ends here); failed, with errno set, when a
// read fails.
FileRead readOpenFile(FileHandle file, std::string& bytes);

// Reads a whole file as readOpenFile does; false when it cannot be read or
// is refused.
bool readWholeFile(const std::string& path, std::string& bytes);

void removeFile(const std::string& path);

// The race-file channel's look at a name before it opens it. The existing
// file whose name differs from the path's only in letter case, or the path
// itself when there is none; and 0 when a file may be written at the name
// (nothing is there, or a file that may be written, or a link that will be
// replaced), else the errno value (EISDIR for a folder).
std::string existingSpelling(const std::string& path);
int writableName(const std::string& path);

}  // namespace halvex
