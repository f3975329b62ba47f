// Code page 437, the character set of the program's text and race files,
// and its mapping to Unicode for terminals, printers and screen tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace halvex {

// The Unicode character that code page 437 byte b shows as. Bytes 1 to 31
// and 127 map to their graphic forms (the smiley, the arrows, the house).
char32_t cp437ToUnicode(std::uint8_t b);

// The UTF-8 character that starts at text[at] and how many bytes it
// takes; a length of 0 for a byte that starts no character there (an
// overlong form, a surrogate or a character cut short among them).
std::pair<char32_t, std::size_t> decodeUtf8At(std::string_view text, std::size_t at);

// UTF-8 encoding of one Unicode character.
std::string utf8(char32_t c);
void appendUtf8(std::string& out, char32_t c);

// A code page 437 text as UTF-8; bytes 0 to 31 keep their control meaning
// when keepControls is set (line ends and form feeds for a printer).
std::string cp437ToUtf8(std::string_view text, bool keepControls = false);
// The same, added to the end of out.
void appendCp437AsUtf8(std::string& out, std::string_view text, bool keepControls = false);

// A UTF-8 text (plain ASCII is UTF-8 too) in code page 437: each character
// as the byte that shows it, characters below 128 as they are. Returns
// false at the first character code page 437 lacks, or the first byte that
// is not UTF-8, with `out` holding the text before it.
bool utf8ToCp437(std::string_view text, std::string& out);

}  // namespace halvex
