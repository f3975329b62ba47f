// The program's own state folder.
#include "platform/state_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace halvex {

namespace {

// An unset variable comes back as "", so callers treat unset and empty alike.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string stateFolder() {
    std::string base = environment("XDG_STATE_HOME");
    if (base.empty() || base[0] != '/') {
        std::string home = environment("HOME");
        if (home.empty() || home[0] != '/') return "";
        base = home + "/.local/state";
    }
    return base + "/halvex";
}

int makeFolder(const std::string& folder) {
    if (folder.empty()) return ENOENT;
    // "/a/b" makes "/a", then "/a/b". The search starts at 1 because a leading slash would give an
    // empty part, which mkdir refuses; for the last part slash is npos and substr takes the whole
    // path.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    // mkdir gives EEXIST for a plain file too, so this stat, which follows links, settles whether
    // a folder is there.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A failed unlink, as for a missing file, goes unreported.
void removeFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace halvex
