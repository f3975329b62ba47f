// The least a program can do to answer a key: a bar moved between two rows
// of a menu-like list, as halvex moves its main-menu bar, drawn through
// ncurses. The key benchmark holds halvex's answers up against its answer.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <clocale>

int main() {
    std::setlocale(LC_ALL, "");
    if (newterm(nullptr, stdout, stdin) == nullptr) return 1;
    raw();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_WHITE, COLOR_MAGENTA);
    wbkgd(stdscr, COLOR_PAIR(1));
    int bar = 0;
    for (;;) {
        for (int i = 0; i < 9; ++i) {
            attrset(COLOR_PAIR(i == bar ? 2 : 1));
            mvprintw(8 + i, 29, "Menu item %d         ", i + 1);
        }
        refresh();
        int key = getch();
        if (key == 'q' || key == ERR) break;
        bar = (bar + 1) % 9;
    }
    endwin();
    return 0;
}
