// Not yet written for Windows: what the program needs in order to link.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/program_files.h"

namespace halvex {

std::string workingDirectory() { return "."; }
std::string executableDirectory() { return ""; }
long currentProcessId() { return 1; }
bool processHasEnded(long) { return false; }
void closeFile(FileHandle) {}
bool fileExists(const std::string&) { return false; }
int startReplacement(FileReplacement&, const std::string&) { return ENOSYS; }
int writeReplacement(FileReplacement&, std::string_view) { return ENOSYS; }
int finishReplacement(FileReplacement&) { return ENOSYS; }
void abandonReplacement(FileReplacement&) {}
int createNewFile(const std::string&, std::string_view) { return ENOSYS; }
int openFailure(int e, const std::string&) { return e; }
FileHandle openToRead(const std::string&) { errno = ENOENT; return noFileHandle; }
bool isFolder(FileHandle) { return false; }
FileRead readOpenFile(FileHandle, std::string&) { return FileRead::failed; }
std::string stateFolder() { return ""; }
int makeFolder(const std::string&) { return ENOSYS; }
void removeFile(const std::string&) {}
std::string existingSpelling(const std::string& p) { return p; }
int writableName(const std::string&) { return 0; }

}  // namespace halvex
