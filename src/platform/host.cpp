// The machine's clock, speaker and printer.
#include "platform/host.h"

#include "platform/printer.h"
#include "platform/sound.h"

namespace halvex {

namespace {

// Passes the program's clock, sound and printer calls straight on to the platform's free
// functions, and keeps no state of its own.
class MachineHost : public Host {
public:
    double clockSeconds() override { return localClockSeconds(); }
    void tone(int frequency, int ticks) override { playTone(frequency, ticks); }
    void beep() override { playBeep(); }
    int printerWrite(std::string_view text, EndAsked endAsked) override { return printerJobWrite(text, endAsked); }
};

}  // namespace

// Built on the first call; every caller shares this one object.
Host& machineHost() {
    static MachineHost machine;
    return machine;
}

}  // namespace halvex
