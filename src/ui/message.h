// Message boxes: progress notes, notices that wait for a key, and yes/no
// confirmations.
#pragma once

#include <string_view>

namespace halvex {

// Draws a titled box of up to four lines and returns at once. The first line
// sets the box's width.
void showMessage(std::string_view title, std::string_view line1, std::string_view line2,
                 std::string_view line3, std::string_view line4);

// A one-line box for a step that keeps the program from waiting for keys
// (printing, a file step, scoring), shown at once: no wait follows that
// would show it.
void showProgress(std::string_view title, std::string_view line);

// Reads one key for a question ending in "<Y/N>": true only for Y or y.
bool answeredYes();
// The same test on a key already read, for a question whose wait does more
// than read its answer.
bool isYes(std::string_view key);

}  // namespace halvex
