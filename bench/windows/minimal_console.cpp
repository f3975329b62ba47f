// The least a Windows console program can cost for halvex's idle job, built
// the same way as halvex.exe (MinGW-w64, static): a blue 80x25 screen with
// a clock at row 1, column 73 in bright white, written whole with
// WriteConsoleOutputW once a second, waiting for a key or the next second
// between. "q" ends it. The Wine benchmark holds halvex.exe up against it.
#include <windows.h>

#include <cwchar>

int main() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD inputMode = 0;
    if (!GetConsoleMode(input, &inputMode)) return 1;
    SetConsoleMode(input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    CONSOLE_CURSOR_INFO cursor = {1, FALSE};
    SetConsoleCursorInfo(output, &cursor);
    CHAR_INFO cells[25 * 80];
    for (CHAR_INFO& cell : cells) {
        cell.Char.UnicodeChar = L' ';
        cell.Attributes = BACKGROUND_BLUE | FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE | FOREGROUND_INTENSITY;
    }
    for (;;) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        wchar_t clock[9];
        std::swprintf(clock, 9, L"%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
        for (int k = 0; k < 8; ++k) cells[72 + k].Char.UnicodeChar = clock[k];
        SMALL_RECT area = {0, 0, 79, 24};
        WriteConsoleOutputW(output, cells, {80, 25}, {0, 0}, &area);
        if (WaitForSingleObject(input, 1000 - now.wMilliseconds + 2) != WAIT_OBJECT_0) continue;
        INPUT_RECORD record;
        DWORD read = 0;
        if (ReadConsoleInputW(input, &record, 1, &read) && read == 1 && record.EventType == KEY_EVENT &&
            record.Event.KeyEvent.bKeyDown && record.Event.KeyEvent.uChar.UnicodeChar == L'q') {
            break;
        }
    }
    SetConsoleMode(input, inputMode);
    return 0;
}
