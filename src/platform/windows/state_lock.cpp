// Not yet written for Windows: what the program needs in order to link.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/state_lock.h"

namespace halvex {

int takeLock(const std::string&, bool, FileLock& l) { l = noLock; return ENOSYS; }
void releaseLock(FileLock) {}
bool folderIsPrivate(const std::string&) { return false; }
std::vector<std::string> namesInFolder(const std::string&) { return {}; }
double modifiedAt(const std::string&) { return -1; }
int renameFile(const std::string&, const std::string&) { return ENOSYS; }

}  // namespace halvex
