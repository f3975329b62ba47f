# Keys as terminals really send them, and the cursor where the screen has
# it: Alt+Enter does nothing (it must not read as Escape, then Enter, which
# would confirm Quit); the cursor keys work in either escape form; and the
# cursor stands in its field the moment it is shown, not after the clock's
# next tick, and the tick leaves it so; a burst of keys cut anywhere comes
# out whole; and an update reaches the terminal in one write.
source "$(dirname "$0")/tmux_session.sh"

bar_on_row() { [[ $(style_at "$1" 30) == "$BRIGHT_WHITE $MAGENTA "* ]]; }
form_shown() { row_contains 11 "Name        :" && row_contains 17 "Exit"; }
# The cursor right after the screen shows what is asked: it must not be
# sought, for the next tick would put a misplaced cursor right.
expect_cursor_when() {
    local want=$1 what=$2
    shift 2
    wait_for "$@" || { fail "$what: never shown"; return; }
    [[ $(cursor_at) == "$want" ]] || fail "$what: cursor at '$(cursor_at)', expected '$want'"
}

start_halvex
wait_for_main_menu

keys M-Enter Down
wait_for bar_on_row 10 || fail "the key after Alt+Enter was not read"
program_ended && fail "Alt+Enter ended the program"
main_menu_shown || fail "Alt+Enter left the main menu"

# The other form than the terminal description names, and then its own.
tmx send-keys -l $'\e[B'
wait_for bar_on_row 11 || fail "Down as ESC [ B"
tmx send-keys -l $'\eOB'
wait_for bar_on_row 12 || fail "Down as ESC O B"
tmx send-keys -l $'\e[A\e[A'
wait_for bar_on_row 10 || fail "Up as ESC [ A"

# Edit Race Info: the cursor in the Name field; on the Exit button and back
# up to the lap rule.
keys Enter
expect_cursor_when "11 35 1" "opening the race information form" form_shown
keys Down Down Down Down Down Down
wait_for eval '[[ $(style_at 17 35) == "$BRIGHT_WHITE $MAGENTA "* ]]' || fail "Exit button not reached"
keys Up
expect_cursor_when "16 35 1" "back from the Exit button" eval '[[ $(style_at 17 35) != "$BRIGHT_WHITE $MAGENTA "* ]]'
keys Down Enter
wait_for_main_menu

# Clear Times > Clear All asks with the cursor after its question.
keys Up
wait_for bar_on_row 9 || fail "Up to Clear Times"
keys Enter
wait_for row_contains 12 "Clear All" || fail "no Clear menu"
keys Down Enter
expect_cursor_when "13 50 1" "the Clear All question" row_contains 13 "Are you sure <Y/N>"
# And it stays there as the clock goes on: the clock tick puts the cursor
# back as the screen had it.
clock_before=$(text_at 1 73 8)
wait_for eval '[[ $(text_at 1 73 8) != "$clock_before" ]]' || fail "the clock did not go on"
[[ $(cursor_at) == "13 50 1" ]] ||
    fail "the Clear All question after a clock tick: cursor at '$(cursor_at)', expected '13 50 1'"
keys n
wait_for_main_menu

# A burst longer than one read, with a sequence nobody knows in it, must not
# leave pieces of sequences in the field.
keys Down Enter
wait_for form_shown || fail "the race information form did not open again"
burst=""
for ((i = 0; i < 64; i++)); do burst+=$'\e[D'; done
tmx send-keys -l "$burst"$'\e[999~b'
wait_for row_contains 11 "b" || fail "the b after the burst never arrived"
expect_text 11 35 "b        " "the Name field after the burst"

# Each update reaches the terminal in one write, its cells with the cursor's
# place and visibility: a terminal that drew between two writes would show
# the question without its cursor. Seen through strace, where it may trace;
# the continuous integration (CI=true) must see it.
untraceable=""
if ! command -v strace > /dev/null; then
    untraceable="strace is not installed (scripts/setup.sh --tests installs it)"
elif ! strace -o /dev/null true 2> /dev/null; then
    untraceable="strace cannot trace here (ptrace refused)"
fi
if [[ -z $untraceable ]]; then
    printf '#!/bin/bash\nexec strace -qq -e trace=write -e signal=none -s 100000 -o "%s" "%s" "$@"\n' \
        "$WORK/writes" "$HALVEX" > "$WORK/traced.sh"
    chmod +x "$WORK/traced.sh"
    untraced=$HALVEX
    HALVEX=$WORK/traced.sh
    start_halvex
    HALVEX=$untraced
    wait_for_main_menu
    keys Enter
    wait_for row_contains 12 "Clear All" || fail "no Clear menu under strace"
    keys Down Enter
    # tmux-256color's cursor_normal ends in ESC [ ? 25 h.
    wait_for eval 'grep -F "Are you sure <Y/N>" "$WORK/writes" | grep -qF "[?25h"' ||
        fail "the Clear All question and its cursor reached the terminal in different writes"
elif [[ ${CI:-} == true ]]; then
    fail "$untraceable: the check that an update is one write cannot run"
else
    echo "$untraceable: the check that an update is one write is left out"
fi
finish
