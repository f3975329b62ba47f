#!/usr/bin/env bash
# End to end: the real program in tmux. Opens Edit Race Info, types the four
# race details (with an impossible hour that must be refused first), leaves,
# reopens to find them there, and quits through Confirm Quit.
# Usage: race_info_test.sh path/to/halvex
set -u

binary=$(realpath "${1:?usage: $0 path/to/halvex}")
socket="halvex-raceinfo-$$"
workdir=$(mktemp -d)

tm() { tmux -L "$socket" "$@"; }
cleanup() {
    tm kill-server 2>/dev/null
    # tmux leaves its socket file behind when its server is killed.
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
    rm -rf "$workdir"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t race; }
row() { screen | sed -n "${1}p"; }
# Cursor as "row column visible", 1-based like the program's own positions.
cursor() {
    local y x flag
    read -r y x flag < <(tm display-message -p -t race '#{cursor_y} #{cursor_x} #{cursor_flag}')
    echo "$((y + 1)) $((x + 1)) $flag"
}

fail() {
    echo "FAIL: $*"
    echo "--- screen (cursor $(cursor)) ---"
    screen | cat -A | sed 's/\$$/|/' | head -25
    exit 1
}

# Polls until a check passes, for up to five seconds.
waitUntil() {
    local what=$1
    shift
    for _ in $(seq 100); do
        if "$@"; then return 0; fi
        sleep 0.05
    done
    fail "$what"
}

rowHas() { row "$1" | grep -qF -- "$2"; }
screenHas() { screen | grep -qF -- "$1"; }
screenLacks() { ! screenHas "$1"; }
cursorIs() { [ "$(cursor)" = "$1" ]; }
keys() { tm send-keys -t race "$@"; }
typeText() { tm send-keys -t race -l -- "$1"; }

tm new-session -d -s race -x 80 -y 25 -c "$workdir" "$binary" || fail "tmux did not start"
tm set-option -t race remain-on-exit off >/dev/null

waitUntil "main menu shown" rowHas 9 "Clear Times"

# Item 2 of the main menu opens the form with the cursor in the Name field.
keys Down
waitUntil "bar on Edit Race Info" rowHas 25 "Enter Name and Date of Race"
keys Enter
waitUntil "form opened" rowHas 9 "Race Information"
waitUntil "cursor in Name" cursorIs "11 35 1"
rowHas 14 "Start Time  : 11:00:00" || fail "default start time"

typeText "Spring Cup"
waitUntil "name typed" rowHas 11 "Name        : Spring Cup"
keys Down
waitUntil "cursor in Date" cursorIs "12 35 1"
typeText "12 May"
waitUntil "date typed" rowHas 12 "Date        : 12 May"
keys Enter
waitUntil "cursor in Race Officer" cursorIs "13 35 1"
typeText "J Smith"
waitUntil "officer typed" rowHas 13 "Race Officer: J Smith"
keys Down
waitUntil "cursor in Start Time" cursorIs "14 35 1"

# Hours 25 are refused: the message on row 25, the cursor back on the first
# hours digit.
typeText "25"
waitUntil "hours refused" rowHas 25 "Error: Please enter a number between 0 and 23"
waitUntil "cursor back on the hours" cursorIs "14 35 1"
rowHas 14 "Start Time  : 25:00:00" || fail "refused hours still shown"

typeText "1430"
waitUntil "time typed" rowHas 14 "Start Time  : 14:30:00"
waitUntil "cursor in the seconds" cursorIs "14 41 1"
screenLacks "Error:" || fail "message left on row 25 after the hours were corrected"

# Enter moves to Exit; Enter there leaves the form.
keys Enter
waitUntil "on Exit" cursorIs "15 39 0"
keys Enter
waitUntil "back at the main menu" screenLacks "Race Information"
waitUntil "main menu again" rowHas 10 "Edit Race Info"

# Reopened, the form shows what was typed.
keys Enter
waitUntil "form reopened" rowHas 9 "Race Information"
rowHas 11 "Name        : Spring Cup" || fail "name kept"
rowHas 12 "Date        : 12 May" || fail "date kept"
rowHas 13 "Race Officer: J Smith" || fail "officer kept"
rowHas 14 "Start Time  : 14:30:00" || fail "start time kept"
waitUntil "cursor at the end of the name" cursorIs "11 45 1"

# Escape leaves from a field; Escape on the main menu opens Quit.
keys Escape
waitUntil "left by Escape" screenLacks "Race Information"
waitUntil "main menu after Escape" rowHas 9 "Clear Times"
keys Escape
waitUntil "quit menu" screenHas "Confirm Quit"
keys Enter
waitUntil "program ended" bash -c "! tmux -L '$socket' has-session -t race 2>/dev/null"

echo "PASS: race information form end to end"
