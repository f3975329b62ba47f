// Text at the edge of the Windows API, which takes names and text in
// UTF-16: the program's UTF-8 turned into it and back.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace halvex {

// A byte that is not UTF-8 becomes U+FFFD, so a name never loses its
// length or runs into the next one.
std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

// A text the system writes into room the caller gives, as
// GetCurrentDirectoryW, GetEnvironmentVariableW and GetFullPathNameW do:
// ask(buffer, room) returns the text's length when it fits, the room it
// needs (its end included) when it does not, and 0 when it fails. Empty
// when it fails.
std::wstring systemText(const std::function<unsigned long(wchar_t* buffer, unsigned long room)>& ask);

// The variable as the process holds it; empty when it is not set.
std::wstring environmentValue(const wchar_t* name);

}  // namespace halvex
