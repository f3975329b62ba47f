// The machine's clock, speaker and printer.
#include "platform/host.h"

#include <unistd.h>

#include <ctime>

#include "platform/printer.h"

namespace halvex {

namespace {

// The bell goes to the terminal only: with standard output sent to a file
// or a pipe it would land in the data.
void ringBell() {
    if (!isatty(STDOUT_FILENO)) return;
    if (::write(STDOUT_FILENO, "\a", 1) < 0) {
        // A bell that cannot ring is no failure of the program's.
    }
}

class MachineHost : public Host {
public:
    double clockSeconds() override { return localClockSeconds(); }
    void tone(int frequency, int ticks) override { soundTone(frequency, ticks); }
    void beep() override { ringBell(); }
    int printerWrite(std::string_view text) override { return printerJobWrite(text); }
};

}  // namespace

Host& machineHost() {
    static MachineHost machine;
    return machine;
}

double localClockSeconds() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_nsec) / 1e9;
}

void soundTone(int, int) { ringBell(); }

}  // namespace halvex
