#!/usr/bin/env bash
# End to end: a three-lap race whose every crossing is taken at the finish
# line. Four boats of one handicap cross at the end of the first lap; Ann
# and Bob complete a second lap while Cat and Dan are lapped; the course is
# shortened; then Cat and Dan finish on their second lap, Ann and Bob on
# their third. The saved race holds each boat's laps and crossings, and the
# results rank the boats on three laps ahead of those on two, each in the
# order they crossed.
# Usage: laps_test.sh path/to/halvex
set -u
source "$(dirname "$0")/tmux_session.sh"

# One fleet of three laps, started just after midnight so that any time of
# day finishes after it; every boat of handicap 1000.
python3 - "$WORK/LAPS.HVX" <<'EOF'
import sys
lines = ['HVX FLEETS FILE (v2.0)', '4 10', 'Three Laps', '2 January', 'R Officer', ' 1 ',
         ' 5 ', ' 0 ', ' 0 ', ' 0 ',
         ' ' * 20, ' ' * 10, ' 0 ', '', ' 0 ', ' 0 ', ' 60 ', ' 0 ', ' 3 ', ' 0 ', ' 0 ']
for sail, helm in (('11', 'Ann'), ('22', 'Bob'), ('33', 'Cat'), ('44', 'Dan')):
    lines += [helm.ljust(20), ' ' * 20, sail.ljust(10), 'LASER'.ljust(20),
              ' 1000 ', ' 0 ', ' 0 ', ' 0 ', '   ', ' 0 ']
open(sys.argv[1], 'wb').write(('\r\n'.join(lines) + '\r\n').encode('ascii'))
EOF

cross() {
    keys Space
    type_text "$1"
    keys Enter
}
# The second the screen's clock shows, to keep crossings that the ranking
# must tell apart in seconds of their own.
clock_now() { text_at 1 73 8; }
next_second() {
    local was
    was=$(clock_now)
    wait_or_stop "the clock's next second" eval '[[ $(clock_now) != "$was" ]]'
}

start_halvex --sound=off LAPS.HVX || { fail "tmux did not start"; finish; }
wait_or_stop "main menu" main_menu_shown
keys Down Down Enter
wait_or_stop "competitor editor" screen_has "F3 - Finish line"
keys F3
wait_or_stop "finish line" screen_has "Space - Finish now"
screen_has "F7 - Shorten course" || fail "no way to shorten the course in a race of laps"

for sail in 11 22 33 44; do cross "$sail"; done
wait_or_stop "the first lap" screen_has "Dan"
cross 11
cross 22
wait_or_stop "Ann and Bob on their second lap" eval '[[ $(screen_text | grep -c "Bob") -ge 2 ]]'
screen_has "Replace that time" && fail "a second lap was asked about as a new finish"

# The flag in a second of its own: a crossing in the flag's second counts
# as after it.
next_second
keys F7
wait_or_stop "the question of the S flag" screen_has "Shorten the course? <Y/N>"
keys y
wait_or_stop "the course shortened" screen_has "course shortened (S)"
next_second
cross 33
next_second
cross 44
next_second
cross 11
next_second
cross 22
wait_or_stop "every finish named" eval '[[ $(screen_text | grep -c "Bob") -ge 3 ]]'
# A finished boat named again is asked about, as any finish is.
cross 11
wait_or_stop "the question for a finished boat" screen_has "Replace that time? <Y/N>"
keys n
keys F4
wait_or_stop "editor again" screen_has "F3 - Finish line"
keys F4
wait_or_stop "main menu again" main_menu_shown

keys Down Down Down Enter
wait_or_stop "file menu" screen_has "Save Race"
keys Down Enter
wait_or_stop "the save dialog" screen_has "File Name: LAPS"
keys Enter
wait_or_stop "the overwrite question" screen_has "Overwrite <Y/N>"
keys y
wait_or_stop "main menu after the save" main_menu_shown

# Ann and Bob: three crossings, three laps; Cat and Dan: two and two.
saved=$(tr -d '\r' < "$WORK/LAPS.HVX")
field() { sed -n "$((21 + ($1 - 1) * 10 + $2))p" <<<"$saved" | tr -d ' '; }
expected_laps=(3 3 2 2)
for boat in 1 2 3 4; do
    [[ $(field "$boat" 8) == "${expected_laps[boat - 1]}" ]] ||
        fail "boat $boat saved with $(field "$boat" 8) laps, expected ${expected_laps[boat - 1]}"
done
crossings=$(sed -n '/Halvex crossings of the line/,$p' "$WORK/LAPS.HVX" | tr -d '\r\032')
for boat in 1 2 3 4; do
    count=$(awk -v b="$boat" '$1 == b { print NF - 1 }' <<<"$crossings")
    [[ $count == "${expected_laps[boat - 1]}" ]] || fail "boat $boat kept $count crossings: $crossings"
    last=$(awk -v b="$boat" '$1 == b { print $NF }' <<<"$crossings")
    [[ $last == "$(field "$boat" 6)" ]] || fail "boat $boat's finish $(field "$boat" 6) is not its last crossing $last"
done

# Scored as written: on three laps, Ann then Bob; on two, Cat then Dan.
ranked=$("$HALVEX" --csv "$WORK/LAPS.HVX" | grep -v '^Laps' | cut -d, -f1,2,11 | tr -d ' ')
[[ $ranked == $'1,Ann,3\n2,Bob,3\n3,Cat,2\n4,Dan,2' ]] || fail "the results of the laps sailed:
$ranked"

finish
