// The test backend.
#include "platform/virtual_backend.h"

#include <algorithm>
#include <cmath>

namespace halvex {

// Plays a script held in one queue of steps. The scripting methods append to its back; readKey and
// waitForInput take from its front, each first letting runSteps carry out the checks and window
// changes that have come due. waitForInput moves the clock as it uses up wait steps.
void VirtualBackend::keys(std::initializer_list<std::string> texts) {
    for (const auto& t : texts) key(t);
}

void VirtualBackend::keys(const std::vector<std::string>& texts) {
    for (const auto& t : texts) key(t);
}

void VirtualBackend::key(const std::string& text) { script.push_back({Step::Key, text, 0, {}}); }

void VirtualBackend::type(const std::string& characters) {
    for (char c : characters) key(std::string(1, c));
}

void VirtualBackend::wait(double seconds) { script.push_back({Step::Wait, "", seconds, {}}); }

void VirtualBackend::call(std::function<void()> check) { script.push_back({Step::Call, "", 0, std::move(check)}); }

void VirtualBackend::windowTooSmall() { script.push_back({Step::Shrink, "", 0, {}}); }

void VirtualBackend::windowLargeEnough() { script.push_back({Step::Grow, "", 0, {}}); }

void VirtualBackend::failPrinter(int failure, int fromWrite) {
    printerFailure = failure;
    printerFailsFrom = fromWrite;
}

// now keeps growing past midnight; only the answer wraps.
double VirtualBackend::clockSeconds() { return std::fmod(now, secondsPerDay); }

void VirtualBackend::present(const ScreenBuffer& buffer) {
    if (hidden) return;  // the terminal would show its notice instead
    ++presents;
    presented = buffer;
    if (whenPresented) whenPresented();
}

bool VirtualBackend::passesWhileHidden(const std::string& key) const {
    return std::find(passingWhileHidden.begin(), passingWhileHidden.end(), key) != passingWhileHidden.end();
}

void VirtualBackend::runSteps() {
    while (!script.empty()) {
        Step& step = script.front();
        if (step.kind == Step::Call) {
            auto check = std::move(step.check);
            // The check is moved out and its step removed before it runs, since it may itself add
            // steps or read keys, and step refers into the queue.
            script.pop_front();
            check();
        } else if (step.kind == Step::Shrink || step.kind == Step::Grow) {
            hidden = step.kind == Step::Shrink;
            script.pop_front();
        } else if (step.kind == Step::Key && hidden && !passesWhileHidden(step.text)) {
            script.pop_front();
        } else {
            return;
        }
    }
}

std::string VirtualBackend::readKey() {
    runSteps();
    // A wait at the front holds back the keys behind it until waitForInput has used it up.
    if (script.empty() || script.front().kind != Step::Key) return "";
    std::string text = script.front().text;
    script.pop_front();
    return text;
}

void VirtualBackend::dropWaitingKeys() {
    while (!readKey().empty()) {
    }
}

void VirtualBackend::waitForInput(double seconds) {
    runSteps();
    if (script.empty()) throw ScriptEnded{};
    Step& step = script.front();
    if (step.kind != Step::Wait) return;
    // A 5 second step met by a call for 2 moves the clock by 2 and leaves 3 for later calls.
    double passed = std::min(step.seconds, seconds);
    now += passed;
    step.seconds -= passed;
    // Repeated subtraction can leave a tiny remainder instead of zero; such a step counts as
    // finished.
    if (step.seconds <= 1e-9) script.pop_front();
}

int VirtualBackend::printerWrite(std::string_view text, EndAsked) {
    if (whenPrinting) whenPrinting();
    ++printerWrites;
    // Failed writes are counted too: with printerFailsFrom at 2, the first write is recorded and
    // each later one returns the failure.
    if (printerFailure != 0 && printerWrites >= printerFailsFrom) return printerFailure;
    printed.append(text);
    return 0;
}

}  // namespace halvex
