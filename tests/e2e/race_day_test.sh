#!/usr/bin/env bash
# End to end: a race day of three fleets in real time. The race file holds
# the fleets (Fast, Slow, Junior) and eight boats, no start yet. The
# countdown menu's 1 minute item starts them one after another; Slow is
# recalled at its start (the First Substitute, lowered), the fleets not yet
# started are postponed (AP, lowered), and Slow and Junior start after. The
# starts are recorded in the race as each fleet's zero comes. Then the
# finish line takes the boats of every fleet mixed, two of them in one
# second, refusing none, and the saved race holds every finish, each after
# its own fleet's start. Last, the race with finishes set at elapsed times
# worked out by hand is scored fleet by fleet by --csv.
# Usage: race_day_test.sh path/to/halvex
set -u
source "$(dirname "$0")/tmux_session.sh"
fixtures=$(dirname "$0")/../files/fixtures

# The race day without its starts, finishes, laps and codes.
python3 - "$fixtures/raceday.hvx" "$WORK/RACEDAY.HVX" <<'EOF'
import sys
lines = open(sys.argv[1], 'rb').read().decode('ascii').split('\r\n')[:-1]
for start in (16, 27, 38):
    lines[start] = ' 0 '
for boat in range(8):
    block = 43 + boat * 10
    lines[block + 5] = lines[block + 7] = ' 0 '
    lines[block + 8] = '   '
open(sys.argv[2], 'wb').write(('\r\n'.join(lines) + '\r\n').encode('ascii'))
EOF

# Waits up to the given seconds for the command: the sequence's own pace.
wait_long() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}
seconds_of() {
    local h m s
    IFS=: read -r h m s <<<"$1"
    echo $((10#$h * 3600 + 10#$m * 60 + 10#$s))
}
# A fleet's row of the sequence's table: 4 Fast, 5 Slow, 6 Junior.
fleet_row() { screen_row "$1"; }
fleet_state() { [[ $(fleet_row "$1") == *"$2"* ]]; }
fleet_start_shown() { text_at "$1" 52 8; }

start_halvex --sound=off RACEDAY.HVX || { fail "tmux did not start"; finish; }
wait_or_stop "main menu" main_menu_shown
keys Down Down Down Down Enter
wait_or_stop "countdown menu" row_contains 11 "Time Sheet"
keys Down Down Down Enter

# Fast is in sequence at once, with its class flag up.
wait_or_stop "the sequence" row_contains 4 "Fast"
wait_or_stop "Fast in sequence" fleet_state 4 "in sequence"
wait_or_stop "Fast's warning" row_contains 25 "WARNING: hoist Flag 1"
fleet_state 5 "to come" || fail "Slow is not to come: $(fleet_row 5)"
fleet_state 6 "to come" || fail "Junior is not to come: $(fleet_row 6)"

# Fast starts at its zero, Slow's sequence with it.
wait_long 70 fleet_state 4 "started" || { fail "Fast never started"; finish; }
fast_start=$(fleet_start_shown 4)
wait_or_stop "Slow in sequence" fleet_state 5 "in sequence"

# Slow starts, and is recalled at once: its start goes, the First
# Substitute flies, Junior waits.
wait_long 70 fleet_state 5 "started" || { fail "Slow never started"; finish; }
keys F5
wait_or_stop "Slow recalled" fleet_state 5 "recalled"
wait_or_stop "the First Substitute" row_contains 13 "Flags up: First Substitute"
row_contains 25 "GENERAL RECALL of Slow" || fail "no recall signal: $(screen_row 25)"
[[ $(fleet_start_shown 5) == "        " ]] || fail "Slow's cancelled start still shows: $(fleet_row 5)"

# The First Substitute lowered: Slow's warning a minute later. Then AP
# before it comes: both fleets wait; lowered, the warning a minute later.
keys F5
wait_or_stop "the First Substitute lowered" row_contains 25 "WARNING IN 1 MINUTE: lower First Substitute"
keys F7
wait_or_stop "Slow postponed" fleet_state 5 "postponed"
fleet_state 6 "postponed" || fail "Junior is not postponed: $(fleet_row 6)"
wait_or_stop "AP up" row_contains 13 "Flags up: AP"
keys F7
wait_or_stop "AP lowered" row_contains 25 "WARNING IN 1 MINUTE: lower AP"
wait_or_stop "Slow in sequence again" fleet_state 5 "in sequence"
slow_due=$(fleet_start_shown 5)
lowered=$(text_at 1 73 8)
# The minute runs from the clock's next whole second after the key.
after=$(($(seconds_of "$slow_due") - $(seconds_of "$lowered")))
((after == 120 || after == 121)) ||
    fail "Slow's start after AP is $slow_due, lowered at $lowered: not two minutes (warning a minute later)"

wait_long 130 fleet_state 5 "started" || { fail "Slow never started again"; finish; }
slow_start=$(fleet_start_shown 5)
[[ $slow_start == "$slow_due" ]] || fail "Slow started at $slow_start, due at $slow_due"
wait_long 70 fleet_state 6 "started" || { fail "Junior never started"; finish; }
# The screen stays a minute more, for a recall of the last start.
wait_long 70 row_contains 11 "Time Sheet" || { fail "the sequence never ended"; finish; }
keys Escape
wait_or_stop "main menu after the starts" main_menu_shown

# The finish line: every fleet's boats mixed, Ann (Fast) and Eve (Junior)
# in one second. (The main menu's bar is still on the Countdown Menu.)
keys Up Up Enter
wait_or_stop "competitor editor" screen_has "F3 - Finish line"
keys F3
wait_or_stop "finish line" screen_has "Space - Finish now"
keys Space Space
wait_or_stop "two finishes noted" row_contains 6 "?"
for sail in 2411 48112; do
    type_text "$sail"
    keys Enter
done
wait_or_stop "Ann and Eve named" screen_has "Eve East"
for sail in 201977 14021 4520 GBR77 188001 10770; do
    keys Space
    type_text "$sail"
    keys Enter
done
wait_or_stop "every boat named" screen_has "Hal Hart"
screen_has "has not started" && fail "a finish was refused: $(screen_row 25)"
keys F4
wait_or_stop "editor again" screen_has "F3 - Finish line"
keys F4
wait_or_stop "main menu after the finish" main_menu_shown

# Save over the file, and read what it holds.
keys Down Down Down Enter
wait_or_stop "file menu" screen_has "Save Race"
keys Down Enter
wait_or_stop "the save dialog" screen_has "File Name: RACEDAY"
keys Enter
wait_or_stop "the overwrite question" screen_has "Overwrite <Y/N>"
keys y
wait_or_stop "main menu after the save" main_menu_shown
saved=$(tr -d '\r' < "$WORK/RACEDAY.HVX")
line() { sed -n "$1p" <<<"$saved" | tr -d ' '; }
for fleet in 0 1 2; do
    recorded[fleet]=$(line $((17 + fleet * 11)))
done
[[ ${recorded[0]} == "$(seconds_of "$fast_start")" ]] || fail "Fast's start ${recorded[0]}, shown $fast_start"
[[ ${recorded[1]} == "$(seconds_of "$slow_start")" ]] || fail "Slow's start ${recorded[1]}, shown $slow_start"
((recorded[2] == recorded[1] + 60)) || fail "Junior's start ${recorded[2]} is not a minute after Slow's"
# Each boat's finish is after its own fleet's start: Fast, Fast, Slow,
# Slow, Junior, Junior, Junior (put there by hand), Slow.
boat_fleets=(0 0 1 1 2 2 2 1)
for boat in 0 1 2 3 4 5 6 7; do
    finish=$(line $((44 + boat * 10 + 5)))
    start=${recorded[${boat_fleets[boat]}]}
    ((finish > start)) || fail "boat $((boat + 1)) finished at $finish, its fleet started at $start"
done

# The finishes set at the elapsed times of the race day worked out by hand,
# each from its own fleet's start, and scored fleet by fleet.
python3 - "$WORK/RACEDAY.HVX" "${recorded[@]}" <<'EOF'
import sys
path, starts = sys.argv[1], [int(s) for s in sys.argv[2:5]]
lines = open(path, 'rb').read().decode('ascii').split('\r\n')[:-1]
# boat: fleet, elapsed, laps, code
sailed = [(0, 2826, 4, ''), (0, 3332, 4, ''), (1, 3300, 2, ''), (1, 0, 0, 'DNF'),
          (2, 2730, 2, ''), (2, 5232, 3, ''), (2, 3410, 3, ''), (1, 3306, 2, '')]
for boat, (fleet, elapsed, laps, code) in enumerate(sailed):
    block = 43 + boat * 10
    lines[block + 5] = ' %d ' % (starts[fleet] + elapsed if elapsed else 0)
    lines[block + 7] = ' %d ' % laps
    lines[block + 8] = code.ljust(3)
open(path, 'wb').write(('\r\n'.join(lines) + '\r\n').encode('ascii'))
EOF
clock() { printf '%02d:%02d:%02d' $(($1 / 3600)) $(($1 / 60 % 60)) $(($1 % 60)); }
expected=$(sed -e "s/^Fast,11:00:00/Fast,$(clock "${recorded[0]}")/" \
    -e "s/^Slow,11:05:00/Slow,$(clock "${recorded[1]}")/" \
    -e "s/^Junior,11:10:00/Junior,$(clock "${recorded[2]}")/" "$fixtures/raceday_sailed.csv")
got=$("$HALVEX" --csv "$WORK/RACEDAY.HVX")
[[ $got == "$expected" ]] || fail "the race day's results, fleet by fleet:
$got
expected:
$expected"

finish
