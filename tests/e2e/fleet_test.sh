#!/usr/bin/env bash
# End to end: the real program in tmux, started in an empty directory so
# that it reads the class table shipped beside it. Sets a start time, enters
# three boats whose classes are typed in small letters and with blanks,
# stamps two finish times with F10, gives the third a result code, and finds
# all three ranked under Calculate Results. Then edits the class table and
# finds handicap.dat saved in the start directory, sorted.
# Usage: fleet_test.sh path/to/halvex
set -u

binary=$(realpath "${1:?usage: $0 path/to/halvex}")
socket="halvex-fleet-$$"
workdir=$(mktemp -d)

tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    tm kill-server 2>/dev/null
    # tmux leaves its socket file behind when its server is killed.
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
    rm -rf "$workdir"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t fleet; }
row() { screen | sed -n "${1}p"; }
cursor() {
    local y x flag
    read -r y x flag < <(tm display-message -p -t fleet '#{cursor_y} #{cursor_x} #{cursor_flag}')
    echo "$((y + 1)) $((x + 1)) $flag"
}

fail() {
    echo "FAIL: $*"
    echo "--- screen (cursor $(cursor)) ---"
    screen | head -25
    exit 1
}

# Polls until a check passes, for up to ten seconds.
waitUntil() {
    local what=$1
    shift
    for _ in $(seq 200); do
        if "$@"; then return 0; fi
        sleep 0.05
    done
    fail "$what"
}

rowHas() { row "$1" | grep -qF -- "$2"; }
rowMatches() { row "$1" | grep -qE -- "$2"; }
screenHas() { screen | grep -qF -- "$1"; }
screenLacks() { ! screenHas "$1"; }
cursorIs() { [ "$(cursor)" = "$1" ]; }
keys() { tm send-keys -t fleet "$@"; }
typeText() { tm send-keys -t fleet -l -- "$1"; }

[[ -f $(dirname "$binary")/handicap.dat ]] || fail "no class table beside the program"

tm new-session -d -s fleet -x 80 -y 25 -c "$workdir" "env LC_ALL=C.UTF-8 TERM=tmux-256color HOME='$workdir' XDG_STATE_HOME='$workdir/state' '$binary'" ||
    fail "tmux did not start"
waitUntil "main menu shown" rowHas 9 "Clear Times"

# A start time just after midnight, so that any time of day finishes after it.
keys Down Enter
waitUntil "race information form" rowHas 9 "Race Information"
keys Down Down Down
waitUntil "cursor in Start Time" cursorIs "14 35 1"
typeText "000100"
waitUntil "start time typed" rowHas 14 "Start Time  : 00:01:00"
keys Escape
waitUntil "main menu again" rowHas 10 "Edit Race Info"

keys Down Enter
waitUntil "competitor editor" rowHas 7 "Competitor:   1"
waitUntil "cursor in Helm" cursorIs "9 36 1"

# One boat: helm, crew, sail number and class; the handicap comes from the
# class table as the class is left.
enterBoat() {
    typeText "$1"
    keys Enter
    keys Enter
    waitUntil "cursor in Sail Number ($1)" cursorIs "11 36 1"
    typeText "$2"
    keys Enter
    waitUntil "cursor in Class ($1)" cursorIs "12 36 1"
    typeText "$3"
    keys Enter
    waitUntil "handicap of $1 looked up" rowHas 13 "Handicap*   : $4"
    waitUntil "cursor in Handicap ($1)" cursorIs "13 40 1"
}

enterBoat "Ann" "101" "laser" 1103
keys F10
waitUntil "finish time of Ann stamped" rowMatches 15 "Finish Time : [0-9]{2}:[0-9]{2}:[0-9]{2}"
rowHas 15 "Finish Time : 00:00:00" && fail "F10 left no time"

keys F2
waitUntil "competitor 2" rowHas 7 "Competitor:   2"
waitUntil "a blank record starts at Helm" cursorIs "9 36 1"
enterBoat "Bob" "102" "finn" 1049
# A second later by the program's own clock, so that the two boats finish
# apart.
clockNow=$(row 1 | cut -c73-80)
clockMoved() { [ "$(row 1 | cut -c73-80)" != "$clockNow" ]; }
waitUntil "the clock turned" clockMoved
keys F10
waitUntil "finish time of Bob stamped" rowMatches 15 "Finish Time : [0-9]{2}:[0-9]{2}:[0-9]{2}"
rowHas 15 "Finish Time : 00:00:00" && fail "F10 left no time for Bob"

keys F2
waitUntil "competitor 3" rowHas 7 "Competitor:   3"
enterBoat "Cat" "103" "ilca 7" 1103
keys Down Down Down
waitUntil "cursor in Result Code" cursorIs "17 36 1"
typeText "dnf"
waitUntil "result code in capitals" rowHas 17 "Result Code : DNF"

# F5 lists the three boats; Escape comes back to competitor 3.
keys F5
waitUntil "picker shown" rowHas 1 "Helm        SailNo      Class"
rowHas 2 "1 Ann         101         laser" || fail "Ann in the list"
rowHas 4 "3 Cat         103         ilca 7" || fail "Cat in the list"
keys Escape
waitUntil "back on competitor 3" rowHas 7 "Competitor:   3"
keys F4
waitUntil "main menu after the editor" rowHas 9 "Clear Times"

# Calculate Results, View results: Ann and Bob ranked by corrected time, Cat
# with her result code.
keys Down Enter
waitUntil "results menu" screenHas "View results"
keys Enter
waitUntil "result list" screenHas "RESULTS"
for name in Ann Bob Cat; do
    screenHas "$name" || fail "$name not in the results"
done
annRow=$(screen | grep -n "Ann" | head -1 | cut -d: -f1)
bobRow=$(screen | grep -n "Bob" | head -1 | cut -d: -f1)
catRow=$(screen | grep -n "Cat" | head -1 | cut -d: -f1)
((annRow < catRow && bobRow < catRow)) || fail "the boat with a result code is not ranked last"
screen | sed -n "${catRow}p" | grep -qF "DNF" || fail "Cat's result code not shown"
keys Escape
waitUntil "results menu again" screenHas "View results"
keys Escape
waitUntil "main menu after the results" rowHas 9 "Clear Times"

# Options, Edit Handicaps: the first class, and leaving saves the table in
# the start directory.
keys Down Down Down Enter
waitUntil "options menu" screenHas "Edit Handicaps"
keys Down Enter
waitUntil "handicap editor" rowHas 10 "Record:   1"
rowHas 12 "Class     : 2.4MR" || fail "the first class of the shipped table"
keys F4
waitUntil "table saved in the start directory" test -s "$workdir/handicap.dat"
[[ $(wc -l < "$workdir/handicap.dat") -eq 400 ]] || fail "the saved table has not 400 lines"
cmp -s "$workdir/handicap.dat" "$(dirname "$binary")/handicap.dat" || fail "the saved table differs from the shipped one"

echo "PASS: fleet entry end to end"
