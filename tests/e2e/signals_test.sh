# Ctrl+C, Ctrl+Z and Ctrl+\ neither end nor suspend the program; SIGTERM and
# SIGHUP end it cleanly; a crash still gives the terminal back.
source "$(dirname "$0")/tmux_session.sh"

clock_ticks() {
    local before
    before=$(text_at 1 73 8)
    local deadline=$((SECONDS + 3))
    until [[ $(text_at 1 73 8) != "$before" ]]; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

start_halvex
wait_for_main_menu
pid=$(halvex_pid)
keys C-c C-z 'C-\'
sleep 0.5
[[ $(halvex_pid) == "$pid" ]] || fail "Ctrl+C, Ctrl+Z or Ctrl+\\ ended the program"
[[ $(ps -o stat= -p "$pid") != T* ]] || fail "the program was suspended"
main_menu_shown || fail "the main menu went away after Ctrl+C, Ctrl+Z, Ctrl+\\"
clock_ticks || fail "the clock stopped after Ctrl+C, Ctrl+Z, Ctrl+\\"
kill -TERM "$pid"
expect_clean_end 0 "SIGTERM"

start_halvex
wait_for_main_menu
kill -HUP "$(halvex_pid)"
expect_clean_end 0 "SIGHUP"

# A crash, here with a box open over the menu.
start_halvex
wait_for_main_menu
keys Escape
wait_for row_contains 12 "│Confirm Quit│" || fail "Escape did not ask to confirm Quit"
kill -SEGV "$(halvex_pid)"
expect_clean_end 139 "a crash (SIGSEGV)"
finish
