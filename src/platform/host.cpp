// The machine's clock, speaker and printer.
#include "platform/host.h"

#include <ctime>

#include "platform/printer.h"
#include "platform/sound.h"

namespace halvex {

namespace {

class MachineHost : public Host {
public:
    double clockSeconds() override { return localClockSeconds(); }
    void tone(int frequency, int ticks) override { playTone(frequency, ticks); }
    void beep() override { playBeep(); }
    int printerWrite(std::string_view text, EndAsked endAsked) override { return printerJobWrite(text, endAsked); }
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

}  // namespace halvex
