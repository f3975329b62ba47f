// The command line and standard output on Windows: the words as the C
// runtime splits the command line, in UTF-8 whatever the console's code
// page, and the streams set to take bytes as they are, so that the
// command-line modes write what they write on Linux.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/program_console.h"
#include "platform/windows/wide_text.h"

// The runtime's own splitting of the command line into UTF-16 words, the
// one a wmain program is given; the program's main is the same on both
// systems, so it asks for them here.
struct _startupinfo;
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expandWildcards,
                              _startupinfo* startup);

namespace halvex {

std::vector<std::string> commandLineWords(int argc, char** argv) {
    int count = 0;
    wchar_t** words = nullptr;
    wchar_t** environment = nullptr;
    int newMode = 0;
    if (__wgetmainargs(&count, &words, &environment, 0, reinterpret_cast<_startupinfo*>(&newMode)) < 0 ||
        words == nullptr) {
        // The runtime's narrow words, in the console's code page.
        if (argc <= 1) return {};
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) result.push_back(utf8Text(words[i]));
    return result;
}

void prepareStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace halvex
