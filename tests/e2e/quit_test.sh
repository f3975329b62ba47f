# Escape and Confirm Quit end the program with status 0 and the terminal as
# it was before: main screen, cursor shown, echo and line mode back.
source "$(dirname "$0")/tmux_session.sh"

start_halvex
wait_for_main_menu
keys Escape
wait_for row_contains 12 "│Confirm Quit│" || fail "Escape did not ask to confirm Quit"
expect_colours 12 34 $BRIGHT_WHITE $MAGENTA "bar on Confirm Quit"
keys Enter
expect_clean_end 0 "Confirm Quit"
[[ -z $(screen_text | tr -d '[:space:]') ]] || fail "the program's screen is still showing after it ended"
[[ ! -s $WORK/stderr ]] || fail "standard error: $(cat "$WORK/stderr")"
finish
