// The start directory a fuzz target works in: a private folder of its own
// (in memory where /dev/shm is there), with no shipped class table to fall
// back on, removed with the handicap.dat in it when the fuzzer ends.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/program_files.h"

namespace fuzzing {

inline std::string& startFolder() {
    static std::string folder;
    return folder;
}

inline void removeStartFolder() {
    unlink((startFolder() + "/handicap.dat").c_str());
    rmdir(startFolder().c_str());
}

// Made once, at a target's first input.
inline const std::string& prepareStartFolder() {
    if (startFolder().empty()) {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/halvex-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) abort();
        startFolder() = pattern;
        std::atexit(removeStartFolder);
        halvex::setStartDirectory(pattern);
        halvex::setProgramDirectory("");
    }
    return startFolder();
}

}  // namespace fuzzing
