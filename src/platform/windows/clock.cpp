// The time of day from the system clock, on Windows.
#include <windows.h>

#include "platform/host.h"

namespace halvex {

// The local time's hours, minutes and seconds, and the fraction of the
// second from the clock itself: SYSTEMTIME holds only milliseconds, and no
// time zone is a fraction of a second off.
double localClockSeconds() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&now, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        local = universal;
    }
    const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const double fraction = static_cast<double>(ticks % 10000000) / 1e7;  // FILETIME counts tenths of a microsecond
    return local.wHour * 3600.0 + local.wMinute * 60.0 + local.wSecond + fraction;
}

}  // namespace halvex
