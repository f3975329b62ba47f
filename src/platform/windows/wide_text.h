// Text at the edge of the Windows API, which takes names and text in
// UTF-16: the program's UTF-8 turned into it and back.
#pragma once

#include <string>
#include <string_view>

namespace halvex {

// A byte that is not UTF-8 becomes U+FFFD, so a name never loses its
// length or runs into the next one.
std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

}  // namespace halvex
