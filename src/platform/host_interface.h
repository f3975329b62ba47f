// What the machine offers besides the screen and the keyboard: the time of
// day, the speaker and the printer. The real host (platform/host.h) serves
// the terminal program and the command-line modes alike; the tests'
// virtual backend brings its own.
#pragma once

#include <string_view>

#include "platform/termination.h"

namespace halvex {

class Host {
public:
    virtual ~Host() = default;
    virtual double clockSeconds() = 0;
    virtual void tone(int frequency, int ticks) = 0;
    virtual void beep() = 0;
    // Returns 0, or the program error number of the failure. A printer
    // that keeps the program waiting asks endAsked meanwhile, and throws
    // TerminationRequested once it says yes.
    virtual int printerWrite(std::string_view text, EndAsked endAsked) = 0;
};

}  // namespace halvex
