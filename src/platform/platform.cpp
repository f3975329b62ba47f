// Backend selection, the waiting loop with its clock tick, the time of day,
// sound, printer and the failure hand-off shared by both backends.
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/host.h"

namespace halvex {

namespace {

Backend* backend = nullptr;
void (*tickProcedure)() = nullptr;
void (*errorHandler)(int) = nullptr;
bool tickRunning = false;
long lastTickSecond = -1;
bool tickRequested = false;
double requestedMoment = 0.0;

}  // namespace

double secondsUntil(double moment, double now) {
    double wait = std::fmod(moment - now, secondsPerDay);
    if (wait > secondsPerDay / 2) wait -= secondsPerDay;
    if (wait <= -secondsPerDay / 2) wait += secondsPerDay;
    return wait;
}

namespace {

Host& host() {
    Host* own = backend != nullptr ? backend->host() : nullptr;
    return own != nullptr ? *own : machineHost();
}

}  // namespace

void setBackend(Backend* b) { backend = b; }

void showScreen() {
    if (backend != nullptr) backend->present(screen);
}

bool terminationRequested() { return backend != nullptr && backend->terminationRequested(); }

void installTick(void (*tick)()) { tickProcedure = tick; }

void requestTickAt(double moment) {
    tickRequested = true;
    requestedMoment = moment;
}

void installErrorHandler(void (*handler)(int)) { errorHandler = handler; }

void reportFailure(int failure) {
    if (errorHandler != nullptr) errorHandler(failure);
}

double clockSeconds() { return host().clockSeconds(); }

std::string clockText() {
    long s = static_cast<long>(std::floor(clockSeconds()));
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600 % 100, s / 60 % 60, s % 60);
    return text;
}

std::string readKey() { return backend->readKey(); }

void passKeysWhileHidden(std::vector<std::string> keys) {
    if (backend != nullptr) backend->passWhileHidden(std::move(keys));
}

void runTickIfDue() {
    if (tickProcedure == nullptr || tickRunning) return;
    double now = clockSeconds();
    long second = static_cast<long>(std::floor(now));
    bool requestDue = tickRequested && secondsUntil(requestedMoment, now) <= 0.0;
    if (second == lastTickSecond && !requestDue) return;
    lastTickSecond = second;
    if (requestDue) tickRequested = false;
    tickRunning = true;
    try {
        tickProcedure();
    } catch (...) {
        tickRunning = false;
        throw;
    }
    tickRunning = false;
}

void idle() {
    if (backend->terminationRequested()) throw TerminationRequested{};
    runTickIfDue();
    backend->present(screen);
    double now = clockSeconds();
    // Wake just after the next whole second so the clock never shows late.
    double wait = std::floor(now) + 1.0 - now + 0.002;
    if (tickRequested) wait = std::max(0.0, std::min(wait, secondsUntil(requestedMoment, now)));
    backend->waitForInput(wait);
    if (backend->terminationRequested()) throw TerminationRequested{};
    runTickIfDue();
}

void tone(int frequency, int ticks) { host().tone(frequency, ticks); }
void beep() { host().beep(); }

void printerWrite(std::string_view text) {
    // A print queue may hold the program for many seconds: the officer
    // sees meanwhile what the program has drawn, and what is typed was
    // typed at a screen that could not answer (an Enter would print a
    // second copy, or pass over the failure about to be told).
    showScreen();
    int failure = host().printerWrite(text, terminationRequested);
    if (backend != nullptr) backend->dropWaitingKeys();
    if (failure != 0) reportFailure(failure);
}

void resetPlatformState() {
    screen = ScreenBuffer{};
    tickProcedure = nullptr;
    errorHandler = nullptr;
    tickRunning = false;
    lastTickSecond = -1;
    tickRequested = false;
    closeChannel();
}

}  // namespace halvex
