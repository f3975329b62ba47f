// UTF-8 and UTF-16 through the system's own conversions.
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace halvex {

// Both converters call the system twice, first without a buffer to learn the length, then to fill
// a string of exactly that size. systemText instead repeats its question with more room until the
// text fits, and environmentValue reads a variable through it.
std::wstring wideText(std::string_view utf8) {
    // The system call fails on a size of 0, so empty text is answered here.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string utf8Text(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring systemText(const std::function<unsigned long(wchar_t* buffer, unsigned long room)>& ask) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ask(text.data(), static_cast<DWORD>(text.size()));
        if (length == 0) return {};
        // A length that fits leaves out the end, so it is below the room: 300 characters return
        // 301 at first, then 300 in room for 301.
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);  // the room it needs, its end included
    }
}

std::wstring environmentValue(const wchar_t* name) {
    return systemText([name](wchar_t* buffer, DWORD room) { return GetEnvironmentVariableW(name, buffer, room); });
}

}  // namespace halvex
