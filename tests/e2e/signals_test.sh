# Ctrl+C, Ctrl+Z and Ctrl+\ neither end nor suspend the program; SIGTERM and
# SIGHUP end it cleanly with 128 + the signal's number; SIGPIPE is ignored;
# a crash, or any other signal that ends it, still gives the terminal back.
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

bar_on_row() { [[ $(style_at "$1" 30) == "$BRIGHT_WHITE $MAGENTA "* ]]; }

start_halvex
wait_for_main_menu
pid=$(halvex_pid)
# The Down after them shows that the program has read them.
keys C-c C-z 'C-\' Down
wait_for bar_on_row 10 || fail "the keys after Ctrl+C, Ctrl+Z, Ctrl+\\ were not read"
[[ $(halvex_pid) == "$pid" ]] || fail "Ctrl+C, Ctrl+Z or Ctrl+\\ ended the program"
[[ $(ps -o stat= -p "$pid") != T* ]] || fail "the program was suspended"
main_menu_shown || fail "the main menu went away after Ctrl+C, Ctrl+Z, Ctrl+\\"
clock_ticks || fail "the clock stopped after Ctrl+C, Ctrl+Z, Ctrl+\\"

kill -PIPE "$pid"
keys Down
wait_for bar_on_row 11 || fail "the program did not go on after SIGPIPE"
[[ $(halvex_pid) == "$pid" ]] || fail "SIGPIPE ended the program"
kill -TERM "$pid"
expect_clean_end 143 "SIGTERM"

start_halvex
wait_for_main_menu
kill -HUP "$(halvex_pid)"
expect_clean_end 129 "SIGHUP"

# A crash, here with a box open over the menu.
start_halvex
wait_for_main_menu
keys Escape
wait_for row_contains 12 "│Confirm Quit│" || fail "Escape did not ask to confirm Quit"
kill -SEGV "$(halvex_pid)"
expect_clean_end 139 "a crash (SIGSEGV)"

# Signals nobody handles end the program as they would any other, but the
# terminal is put back first.
for signal in USR1 ALRM XFSZ PROF RTMIN+2; do
    start_halvex
    wait_for_main_menu
    kill -s "$signal" "$(halvex_pid)"
    expect_clean_end $((128 + $(kill -l "$signal"))) "SIG$signal"
done
finish
