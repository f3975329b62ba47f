// The tests' few differences between Linux and Windows.
#include "support/test_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <stdlib.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#endif

namespace halvex {

#ifdef _WIN32
const char* const stateEnvironment = "LOCALAPPDATA";

void setEnvironment(const std::string& name, const std::string& value) { _putenv_s(name.c_str(), value.c_str()); }
// On Windows an empty value removes the variable.
void unsetEnvironment(const std::string& name) { _putenv_s(name.c_str(), ""); }

// An empty list, so a test that loops over it has nothing to try here.
std::vector<SpecialFile> specialFiles() { return {}; }

// False tells the caller that no link was made.
bool makeLink(const std::string&, const std::string&) { return false; }
const bool namesMatchInAnyCase = true;

bool tidyAccepts(const std::string&) { return true; }
#else
// ScreenTest::SetUp points this variable into the test's own folder, which keeps the recovery file
// there.
const char* const stateEnvironment = "XDG_STATE_HOME";

void setEnvironment(const std::string& name, const std::string& value) { setenv(name.c_str(), value.c_str(), 1); }
void unsetEnvironment(const std::string& name) { unsetenv(name.c_str()); }

// create_symlink throws when it fails, so a return means that the link exists.
bool makeLink(const std::string& target, const std::string& link) {
    std::filesystem::create_symlink(target, link);
    return true;
}
const bool namesMatchInAnyCase = false;

std::vector<SpecialFile> specialFiles() {
    return {
        {"an endless device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
}

// tidy exits with 2 on errors; 1 means warnings (an old-style page).
bool tidyAccepts(const std::string& page) {
    // The quotes let the path hold blanks. A shell that cannot find tidy exits with 127, which
    // counts as not accepted.
    const int status = std::system(("tidy -e -q '" + page + "' 2>/dev/null").c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) < 2;
}
#endif

// Returns a folder that this call itself created, or an empty string after 100 failed attempts.
// create_directory gives false for a name already there, so another number is tried instead of
// sharing that folder; the error code keeps other failures from throwing.
std::string makeTemporaryFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto folder =
            std::filesystem::temp_directory_path() / ("halvex-test-" + std::to_string(random() % 1000000000));
        std::error_code failed;
        if (std::filesystem::create_directory(folder, failed)) return folder.string();
    }
    return "";
}

}  // namespace halvex
