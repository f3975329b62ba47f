// Not yet written for Windows: what the program needs in order to link.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/directory.h"

namespace halvex {

void changeDirectory(const std::string&) {}
long long freeSpace(const std::string&) { return -1; }
int regularFilesIn(const std::string&, std::vector<std::string>& n) { n.clear(); return 0; }
std::string fullPathOf(const std::string& d) { return d; }

}  // namespace halvex
