// The end of the Windows session (logoff, shutdown) as a console program
// learns of it. Windows tells the console's control handler only when the
// program has not loaded the window libraries, and halvex.exe has (the
// shell's word splitter brings them): it tells a hidden window instead.
#pragma once

#include <windows.h>

#include <thread>

namespace halvex {

// A hidden window, on a thread of its own, that hears of the session's end.
class SessionEndWatch {
public:
    SessionEndWatch() = default;
    ~SessionEndWatch() { stop(); }
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

    // endSession runs on the watch's thread when the session ends; Windows
    // may end the process as soon as it returns. Without a window (no
    // desktop to make one on) the watch does nothing.
    void start(void (*endSession)());
    void stop();

private:
    std::thread thread;
    HWND window = nullptr;
};

}  // namespace halvex
