# At start-up the main menu, the title, the hint and the ticking clock are
# where the officer expects them, in the colour scheme's colours.
source "$(dirname "$0")/tmux_session.sh"

start_halvex
wait_for_main_menu

# The menu box, its items and its shadow (columns 29 to 52).
expected_rows=(
    "┌────────────────────┐  "
    "│Clear Times         │  "
    "│Edit Race Info      │░░"
    "│Edit Competitor Info│░░"
    "│Calculate Results   │░░"
    "│Countdown Menu      │░░"
    "│File Menu           │░░"
    "│Options             │░░"
    "│About               │░░"
    "│Quit Program        │░░"
    "└────────────────────┘░░"
    "  ░░░░░░░░░░░░░░░░░░░░░░"
)
for i in "${!expected_rows[@]}"; do
    expect_text $((8 + i)) 29 "${expected_rows[i]}" "main menu"
done
expect_text 1 1 "Untitled" "race title"
expect_text 22 21 "Press <Alt> + <Enter> to run full screen" "hint"
[[ $(screen_row 25) =~ ^\ +Clear\ race\ details/times\ +$ ]] ||
    fail "row 25 should describe Clear Times, reads '$(screen_row 25)'"

# The clock: hh:mm:ss at row 1, columns 73 to 80, the time of day, ticking.
clock=$(text_at 1 73 8)
if [[ $clock =~ ^([0-2][0-9]):([0-5][0-9]):([0-5][0-9])$ ]]; then
    shown=$((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
    now=$((10#$(date +%H) * 3600 + 10#$(date +%M) * 60 + 10#$(date +%S)))
    off=$(((now - shown + 86400) % 86400))
    ((off <= 2 || off >= 86398)) || fail "clock shows $clock, the time is $(date +%T)"
else
    fail "row 1 columns 73-80 should be a clock, reads '$clock'"
fi
clock_moved() { [[ $(text_at 1 73 8) != "$clock" ]]; }
deadline=$((SECONDS + 3))
until clock_moved || ((SECONDS >= deadline)); do sleep 0.05; done
clock_moved || fail "clock stuck at $clock"
[[ $(text_at 1 1 72) == "Untitled"*([[:space:]]) ]] || fail "row 1 disturbed by the clock: '$(screen_row 1)'"

# Colours: bright white on blue screen, cyan box, magenta bar.
expect_colours 1 1 $BRIGHT_WHITE $BLUE "title"
expect_colours 1 75 $BRIGHT_WHITE $BLUE "clock"
expect_colours 5 5 $BRIGHT_WHITE $BLUE "empty screen"
expect_colours 22 21 $BRIGHT_WHITE $BLUE "hint"
expect_colours 8 29 $BRIGHT_WHITE $CYAN "menu frame"
expect_colours 10 30 $BRIGHT_WHITE $CYAN "menu item"
expect_colours 9 30 $BRIGHT_WHITE $MAGENTA "bar on Clear Times"
expect_colours 9 49 $BRIGHT_WHITE $MAGENTA "bar's right end"
expect_colours 9 50 $BRIGHT_WHITE $CYAN "frame right of the bar"
expect_colours 10 51 $BLACK $BLUE "shadow"
[[ $(tmx display -p '#{cursor_flag}') == 0 ]] || fail "the cursor should be hidden in a menu"

# Down moves the bar, and the description follows it.
first_description=$(screen_row 25)
keys Down
wait_for eval '[[ $(style_at 10 30) == "$BRIGHT_WHITE $MAGENTA "* ]]' || fail "Down did not move the bar to row 10"
expect_colours 9 30 $BRIGHT_WHITE $CYAN "Clear Times after Down"
[[ $(screen_row 25) != "$first_description" && -n ${first_description// /} ]] ||
    fail "row 25 should describe Edit Race Info, reads '$(screen_row 25)'"
keys Up
wait_for eval '[[ $(style_at 9 30) == "$BRIGHT_WHITE $MAGENTA "* ]]' || fail "Up did not bring the bar back"

[[ ! -s $WORK/stderr ]] || fail "standard error: $(cat "$WORK/stderr")"
finish
