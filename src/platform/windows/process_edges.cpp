// The command line and standard output on Windows: the words as the shell
// splits the command line, in UTF-8 whatever the console's code page, and
// the streams set to take bytes as they are, so that the command-line
// modes write what they write on Linux.
// windows.h comes first: shellapi.h stands on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/program_console.h"
#include "platform/windows/wide_text.h"

namespace halvex {

std::vector<std::string> commandLineWords(int argc, char** argv) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) {
        // The runtime's own words, in the console's code page.
        if (argc <= 1) return {};
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) result.push_back(utf8Text(words[i]));
    LocalFree(words);
    return result;
}

void prepareStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace halvex
