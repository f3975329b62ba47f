// The time of day from the system clock, on Windows.
#include <windows.h>

#include <cmath>

#include "platform/host.h"
#include "platform/platform.h"

namespace halvex {

namespace {

constexpr unsigned long long ticksPerSecond = 10000000;  // FILETIME counts tenths of a microsecond
constexpr unsigned long long ticksPerMinute = 60 * ticksPerSecond;

long long secondsOfDay(const SYSTEMTIME& time) { return time.wHour * 3600LL + time.wMinute * 60LL + time.wSecond; }

// The local time's lead on universal time, asked of the system once a
// minute: the program reads the clock several times a second, and asking
// the time zone each time costs a call into the system. Clocks change
// (summer time, a new zone) only at the start of a minute, so the lead
// asked in a minute holds for all of it.
long long localLead(const FILETIME& now, unsigned long long minute) {
    static unsigned long long leadMinute = 0;
    static long long lead = 0;
    if (minute == leadMinute && minute != 0) return lead;
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&now, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        return 0;
    }
    // From -12 to +14 hours, across midnight either way.
    lead = secondsOfDay(local) - secondsOfDay(universal);
    if (lead > 14 * 3600) lead -= secondsPerDay;
    if (lead < -14 * 3600) lead += secondsPerDay;
    leadMinute = minute;
    return lead;
}

}  // namespace

double localClockSeconds() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // FILETIME's days start at midnight, universal time.
    const double universal = static_cast<double>(ticks % (secondsPerDay * ticksPerSecond)) / ticksPerSecond;
    const double local = std::fmod(
        universal + static_cast<double>(localLead(now, ticks / ticksPerMinute)) + secondsPerDay, secondsPerDay);
    return local;
}

}  // namespace halvex
