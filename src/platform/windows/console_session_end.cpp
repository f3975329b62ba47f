// The hidden window that hears of the session's end.
#include "platform/windows/console_session_end.h"

#include <future>

namespace halvex {

namespace {

// Kept outside the class because the window procedure is a plain function with no watch at hand;
// one callback serves the whole process.
void (*sessionEnding)() = nullptr;

LRESULT CALLBACK onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_QUERYENDSESSION: return TRUE;
        case WM_ENDSESSION:
            // wParam is FALSE when the session's end was called off after the query, and then the
            // callback must not run.
            if (wParam != FALSE && sessionEnding != nullptr) sessionEnding();
            return 0;
        // Closing leads to WM_DESTROY, whose quit message makes GetMessageW return 0 and so ends
        // the thread's loop.
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND makeWindow() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = onWindowMessage;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"HalvexSessionEnd";
    RegisterClassW(&windowClass);
    // A top-level window, never shown: a message-only window would not
    // hear of the session's end.
    return CreateWindowExW(0, windowClass.lpszClassName, L"Halvex", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                           instance, nullptr);
}

}  // namespace

void SessionEndWatch::start(void (*endSession)()) {
    if (thread.joinable()) return;
    // Set before the thread starts, so the window never hears a message without it.
    sessionEnding = endSession;
    std::promise<HWND> made;
    std::future<HWND> madeWindow = made.get_future();
    thread = std::thread([made = std::move(made)]() mutable {
        // Made on this thread because a window's messages go to the queue of the thread that
        // created it.
        HWND own = makeWindow();
        made.set_value(own);
        if (own == nullptr) return;
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    });
    // Waits until the window is made or has failed, so that stop has a settled handle.
    window = madeWindow.get();
}

void SessionEndWatch::stop() {
    if (!thread.joinable()) return;
    // Posted, since only the thread that owns a window may destroy it. With no window the thread
    // has returned by itself and needs only the join.
    if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
    thread.join();
    window = nullptr;
}

}  // namespace halvex
