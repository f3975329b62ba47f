// The PC keyboard's scan codes for the extended keys. An extended key's text
// is a NUL followed by the character of its scan code; the program's key
// table and the terminal's key translation both take the codes from here.
#pragma once

#include <string>

namespace halvex {

namespace scanCode {
constexpr int shiftTab = 15;
constexpr int f1 = 59;
constexpr int f2 = 60;
constexpr int f3 = 61;
constexpr int f4 = 62;
constexpr int f5 = 63;
constexpr int f6 = 64;
constexpr int f7 = 65;
constexpr int f8 = 66;
constexpr int f9 = 67;
constexpr int f10 = 68;
constexpr int home = 71;
constexpr int up = 72;
constexpr int pageUp = 73;
constexpr int left = 75;
constexpr int right = 77;
constexpr int end = 79;
constexpr int down = 80;
constexpr int pageDown = 81;
constexpr int insert = 82;
constexpr int deleteKey = 83;
constexpr int f11 = 133;
constexpr int f12 = 134;
}  // namespace scanCode

inline std::string extendedKeyText(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

}  // namespace halvex
