// The test backend.
#include "platform/virtual_backend.h"

#include <algorithm>

#include "platform/whole_numbers.h"

namespace halvex {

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

void VirtualBackend::call(std::function<void()> check) {
    script.push_back({Step::Call, "", 0, std::move(check)});
}

// fromWrite is compared with the running printerWrites total, which is not reset here: after two
// writes, 4 lets the third succeed and fails from the fourth on.
void VirtualBackend::failPrinter(int failure, int fromWrite) {
    printerFailure = failure;
    printerFailsFrom = fromWrite;
}

// now itself runs on past midnight and clock() returns it unwrapped; the wrap happens in this
// reading.
double VirtualBackend::clockSeconds() { return remainderOf(now, secondsPerDay); }

void VirtualBackend::present(const ScreenBuffer& buffer) {
    ++presents;
    presented = buffer;
    if (whenPresented) whenPresented();
}

void VirtualBackend::runCalls() {
    while (!script.empty() && script.front().kind == Step::Call) {
        // Moved out and popped before it runs, so a check can read keys or add steps without
        // meeting itself again.
        auto check = std::move(script.front().check);
        script.pop_front();
        check();
    }
}

std::string VirtualBackend::readKey() {
    runCalls();
    // A Wait in front stays for waitForInput; the empty text also stops dropWaitingKeys.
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
    runCalls();
    if (script.empty()) throw ScriptEnded{};
    Step& step = script.front();
    if (step.kind != Step::Wait) return;
    // A 5-second step met by a 2-second wait moves the clock 2 and leaves 3 in front; the
    // tolerance below discards a remainder left by rounding.
    double passed = std::min(step.seconds, seconds);
    now += passed;
    step.seconds -= passed;
    if (step.seconds <= 1e-9) script.pop_front();
}

int VirtualBackend::printerWrite(std::string_view text) {
    if (whenPrinting) whenPrinting();
    // A failing write is counted too, but its text is not recorded.
    ++printerWrites;
    if (printerFailure != 0 && printerWrites >= printerFailsFrom) return printerFailure;
    printed.append(text);
    return 0;
}

}  // namespace halvex
