// The backend the tests drive: scripted keys, a clock that moves only when
// the test says so or while the program waits, and recorded sounds and
// printer output.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace halvex {

struct Sound {
    int frequency;  // 0 for the warning beep
    int ticks;
    bool operator==(const Sound&) const = default;
};

// Thrown when the program waits for a key and the script has none left:
// the test then reads the screen as the program left it.
struct ScriptEnded {};

class VirtualBackend : public Backend, public Host {
public:
    // Script steps, run in order as the program reads keys and waits.
    void keys(std::initializer_list<std::string> texts);
    void keys(const std::vector<std::string>& texts);
    void key(const std::string& text);
    void type(const std::string& characters);  // one key per character
    // Lets the given seconds pass while the program waits.
    void wait(double seconds);
    // Runs a test's check when the program reaches this point of the script.
    void call(std::function<void()> check);
    // From here in the script the window is too small for the screen, as
    // the terminal's would be, until windowLargeEnough(): the program's
    // screen is not presented, and each key is dropped unless the program
    // has named it to pass (passKeysWhileHidden).
    void windowTooSmall();
    void windowLargeEnough();

    void setClock(double secondsSinceMidnight) { now = secondsSinceMidnight; }
    double clock() const { return now; }

    // The printer fails with this error number (0 = works) from the given
    // write on (1 = the first).
    void failPrinter(int failure, int fromWrite = 1);

    std::vector<Sound> sounds;
    std::string printed;
    int printerWrites = 0;
    int presents = 0;
    // The screen as last presented.
    ScreenBuffer presented;
    // Checks run as the program presents the screen (after it is recorded)
    // and as it sends text to the printer (before it is recorded): what the
    // officer saw while a step ran.
    std::function<void()> whenPresented;
    std::function<void()> whenPrinting;
    // Set by a test to stand for SIGTERM or a lost terminal.
    bool terminationAsked = false;

    void present(const ScreenBuffer& buffer) override;
    std::string readKey() override;
    // Drops the keys up to the script's next wait: the keys typed so far.
    void dropWaitingKeys() override;
    void passWhileHidden(std::vector<std::string> keys) override { passingWhileHidden = std::move(keys); }
    void waitForInput(double seconds) override;
    bool terminationRequested() override { return terminationAsked; }
    Host* host() override { return this; }
    double clockSeconds() override;
    void tone(int frequency, int ticks) override { sounds.push_back({frequency, ticks}); }
    void beep() override { sounds.push_back({0, 0}); }
    int printerWrite(std::string_view text, EndAsked endAsked) override;

private:
    struct Step {
        enum Kind { Key, Wait, Call, Shrink, Grow } kind;
        std::string text;
        double seconds = 0;
        std::function<void()> check;
    };
    // Runs the calls and the window changes at the front of the script, and
    // drops the keys there that a too small window does not pass.
    void runSteps();
    bool passesWhileHidden(const std::string& key) const;
    std::deque<Step> script;
    bool hidden = false;
    std::vector<std::string> passingWhileHidden;
    double now = 39600.0;
    int printerFailure = 0;
    int printerFailsFrom = 1;
};

}  // namespace halvex
