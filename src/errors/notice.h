// What the program tells the user when a step fails: a box with its message
// and the key prompt under it, or one line on row 25. Where there is no
// screen (the command-line modes) the same words go to standard error,
// without the prompt, since there is no key to press.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvex {

// The words with which a box asks for a key.
constexpr const char* anyKey = "Press any key";
constexpr const char* anyKeySentence = "Press any key.";
constexpr const char* anyKeyToContinue = "Press any key to continue";

// The prompt of a box: its words and the box line (1 to 4) it stands on,
// alone there or behind the message's own words on that line.
struct KeyPrompt {
    const char* words = nullptr;  // none: the box asks for nothing
    int line = 0;
};

// A box has a title, up to four message lines and a prompt; a row-25
// message is one line, with neither title nor prompt.
struct Notice {
    std::string title;
    std::vector<std::string> message;
    KeyPrompt prompt;
};

// Draws the notice's box, its prompt in place, and returns at once.
void showNotice(const Notice& notice);

// A box is as wide as its first line: pads that line with blanks to the
// widest of the message lines and the prompt, so that none is cut.
void widenFirstLine(Notice& notice);

// The title (when there is one) and the message lines, without the prompt.
std::vector<std::string> noticeText(const Notice& notice);

// A message for standard error, where file names and values read from
// files reach the terminal as bytes: each control character (C1 ones too,
// which some terminals obey in UTF-8) and each byte that is not UTF-8 as
// "?", so that nothing from outside can send the terminal commands.
std::string terminalText(std::string_view text);

}  // namespace halvex
