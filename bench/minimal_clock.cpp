// The least a program can cost for halvex's idle job: a clock at row 1,
// column 73, bright white on a blue screen as halvex shows it, redrawn once
// a second with a wait of about a second between. The idle benchmark holds
// halvex up against it.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <ctime>

namespace {

volatile sig_atomic_t ended = 0;
void onTerm(int) { ended = 1; }

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    struct sigaction action {};
    action.sa_handler = onTerm;
    sigaction(SIGTERM, &action, nullptr);
    if (newterm(nullptr, stdout, stdin) == nullptr) return 1;
    raw();
    noecho();
    nodelay(stdscr, TRUE);
    curs_set(0);
    leaveok(stdscr, TRUE);
    start_color();
    use_default_colors();
    init_pair(1, COLORS >= 16 ? COLOR_WHITE + 8 : COLOR_WHITE, COLOR_BLUE);
    wbkgd(stdscr, COLOR_PAIR(1));
    while (ended == 0) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        struct tm local;
        localtime_r(&now.tv_sec, &local);
        mvprintw(0, 72, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
        wnoutrefresh(stdscr);
        doupdate();
        struct pollfd input = {STDIN_FILENO, POLLIN, 0};
        int wait = static_cast<int>(1000 - now.tv_nsec / 1000000) + 2;
        if (poll(&input, 1, wait) > 0 && getch() == 'q') break;
    }
    endwin();
    return 0;
}
