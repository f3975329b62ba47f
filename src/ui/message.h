// Message boxes: progress notes, notices that wait for a key, and yes/no
// confirmations.
#pragma once

#include <string_view>

namespace halvex {

// Draws a titled box of up to four lines and returns at once. The first line
// sets the box's width.
void showMessage(std::string_view title, std::string_view line1, std::string_view line2, std::string_view line3,
                 std::string_view line4);

// A one-line box for a step that keeps the program from waiting for keys
// (printing, a file step, scoring), shown at once: no wait follows that
// would show it.
void showProgress(std::string_view title, std::string_view line);

// Reads one key for a question ending in "<Y/N>": true only for Y or y.
bool answeredYes();
// The same test on a key already read, for a question whose wait does more
// than read its answer.
bool isYes(std::string_view key);

// The question before the race in memory makes way while it has changes
// that no race file holds: "The race has changes that" / "are not saved in
// a file." and then the question that names the step ("Quit anyway? <Y/N>").
// True for Y.
bool unsavedChangesMayGo(std::string_view title, std::string_view question);

}  // namespace halvex
