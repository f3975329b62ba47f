#!/usr/bin/env bash
# End to end: the real program in tmux takes the finish of a ten-boat race
# through the finish line. A race file of ten boats (one handicap, so that
# the results rank them by finish time) is loaded from the File menu; in the
# finish line each crossing is one Space, named afterwards by its sail
# number and Enter. Two boats cross within a second and are named one after
# the other; one sail number is typed wrong, refused on row 25 and
# corrected. Each finish must be the time of day the screen's clock showed
# at its Space (within a second), and the results must rank the boats in the
# order they crossed. A crossing while the window is too small for the
# screen is noted all the same and shows when the window is large again.
# Usage: finish_line_test.sh path/to/halvex
set -u
source "$(dirname "$0")/tmux_session.sh"

# Ten boats, sail numbers 101 to 110, helms H101 to H110, each of handicap
# 1000 (the corrected time is the elapsed time, so that boats a second
# apart are never tied); a start just after midnight, so that any time of
# day finishes after it.
race=$WORK/TEN.HVX
{
    printf 'HVX RESULTS FILE (v1.3)\r\n4 9\r\nFinish Line Race\r\n01/07/2026\r\nR Officer\r\n 60 \r\n'
    for n in $(seq 101 110); do
        printf '%-20s\r\n%-20s\r\n%-10s\r\n%-20s\r\n 1000 \r\n 0 \r\n 0 \r\n 0 \r\n   \r\n' "H$n" "" "$n" "LASER"
    done
} > "$race"

seconds_of() {
    local h m s
    IFS=: read -r h m s <<<"$1"
    echo $((10#$h * 3600 + 10#$m * 60 + 10#$s))
}
clock_now() { text_at 1 73 8; }
# The list row of a place (up to the 14 a window shows) and its time.
place_row() { echo $((4 + $1)); }
time_of_place() { text_at "$(place_row "$1")" 10 8; }
place_shown() { [[ $(text_at "$(place_row "$1")" 5 3) == "$(printf '%3d' "$1")" ]]; }
named_at() { row_contains "$(place_row "$1")" "$2"; }

start_halvex || { fail "tmux did not start"; finish; }
wait_or_stop "main menu shown" row_contains 9 "Clear Times"

keys Down Down Down Down Down Enter
wait_or_stop "file menu" screen_has "Load Race"
keys Enter
wait_or_stop "file name asked" screen_has "FILE NAME"
keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
type_text "TEN"
keys Enter
wait_or_stop "race loaded" row_contains 1 "TEN"
wait_for_main_menu
keys Up Up Up Enter
wait_or_stop "competitor editor" row_contains 7 "Competitor:   1"
wait_or_stop "F3 on the key bar" row_contains 23 "F3 - Finish line"
keys F3
wait_or_stop "finish line" screen_has "Finish line"

declare -A noted  # place: the time the list showed at its Space
places=0
# One crossing: the clock as the screen shows it just before Space, then the
# time noted for the new place, which must be that time within a second.
cross() {
    local before after
    before=$(clock_now)
    keys Space
    places=$((places + 1))
    wait_or_stop "place $places noted" place_shown "$places"
    noted[$places]=$(time_of_place "$places")
    after=$(seconds_of "${noted[$places]}")
    local gap=$((after - $(seconds_of "$before")))
    ((gap >= 0 && gap <= 1)) || fail "place $places noted at ${noted[$places]}, the clock showed $before at its Space"
}
name() {
    type_text "$1"
    keys Enter
    wait_or_stop "place $2 named $1" named_at "$2" "$1"
}
# Waits for the program's own clock to turn, so that the next crossing is
# in a second of its own.
next_second() {
    clock=$(clock_now)
    clock_moved() { [[ $(clock_now) != "$clock" ]]; }
    wait_or_stop "the clock turned" clock_moved
}

# The finishing order, by sail number.
order=(105 102 110 101 107 103 109 104 106 108)

cross; name 105 1

# Two boats within a second: both Spaces go together, and the boats are
# named afterwards, the first to cross first.
next_second
before=$(clock_now)
keys Space Space
places=$((places + 2))
wait_or_stop "places 2 and 3 noted" place_shown 3
noted[2]=$(time_of_place 2)
noted[3]=$(time_of_place 3)
for p in 2 3; do
    gap=$(($(seconds_of "${noted[$p]}") - $(seconds_of "$before")))
    ((gap >= 0 && gap <= 1)) || fail "place $p noted at ${noted[$p]}, the clock showed $before at its Space"
done
gap=$(($(seconds_of "${noted[3]}") - $(seconds_of "${noted[2]}")))
((gap >= 0 && gap <= 1)) || fail "the two boats did not cross within a second: ${noted[2]} and ${noted[3]}"
row_contains "$(place_row 2)" "?" || fail "place 2 not waiting"
name 102 2
row_contains "$(place_row 3)" "?" || fail "place 3 no longer waiting before it was named"
name 110 3

# A sail number typed wrong: refused on row 25, the finish stays waiting
# and the text stays to be corrected.
next_second
cross
type_text "1O1"
keys Enter
wait_or_stop "wrong sail number refused" row_contains 25 "No boat has sail number 1O1"
row_contains "$(place_row 4)" "?" || fail "the refused finish is no longer waiting"
row_contains 21 "1O1" || fail "the typed text did not stay"
keys BSpace BSpace
type_text "01"
keys Enter
wait_or_stop "place 4 named 101" named_at 4 101

for p in 5 6 7 8 9 10; do
    next_second
    cross
    name "${order[$((p - 1))]}" "$p"
done

# Every finish stored is the time noted at its Space.
for p in $(seq 1 10); do
    named_at "$p" "${noted[$p]}  ${order[$((p - 1))]}" || fail "place $p: $(screen_row "$(place_row "$p")")"
done

# The window too small: the notice stands in place of the screen, Space
# is still taken (a letter is dropped), and the waiting finish shows once
# the window is large enough again, noted between the clock before the
# window shrank and the clock after it grew.
notice_shown() { screen_text | grep -q "at least 80 columns"; }
notice_wrapped() { [[ $(screen_text | tr -d "\n") == *"at least 80"*"25 rows"* ]]; }
before=$(clock_now)
tmx resize-window -x 70 -y 20
wait_or_stop "notice in a 70x20 window" notice_shown
keys Space X
# The notice wraps to the smaller window once the program has read the keys
# sent before it.
tmx resize-window -x 40 -y 10
wait_or_stop "notice wrapped to a 40x10 window" notice_wrapped
tmx resize-window -x 80 -y 25
wait_or_stop "the crossing under the notice shown" place_shown 11
after=$(clock_now)
noted_hidden=$(seconds_of "$(time_of_place 11)")
((noted_hidden >= $(seconds_of "$before") && noted_hidden <= $(seconds_of "$after"))) ||
    fail "the crossing under the notice noted at $(time_of_place 11), between $before and $after"
row_contains "$(place_row 11)" "?" || fail "the crossing under the notice is not waiting"
expect_text 21 26 "             " "the sail number after a letter typed under the notice"

keys F4
wait_or_stop "back in the editor" row_contains 7 "Competitor:"
keys F4
wait_for_main_menu
keys Down Enter
wait_or_stop "results menu" screen_has "View results"
keys Enter
wait_or_stop "result list" screen_has "PAGE:  1"
# The pages one after the other, as one text.
results=$(screen_text)
shown=$results
page=1
while [[ $shown == *"NEXT PAGE"* ]] && ((page < 5)); do
    page=$((page + 1))
    keys Enter
    wait_or_stop "results page $page" screen_has "PAGE:  $page"
    shown=$(screen_text)
    results+=$'\n'$shown
done
row_of() { grep -n -- " $1 " <<<"$results" | head -1 | cut -d: -f1; }
last=0
for p in $(seq 1 10); do
    sail=${order[$((p - 1))]}
    row=$(row_of "H$sail")
    if [[ -z $row ]]; then
        fail "H$sail not in the results"
        continue
    fi
    # The two boats that crossed within a second may share a second.
    if ((p == 3)) && [[ ${noted[2]} == "${noted[3]}" ]]; then
        ((row > 0)) || fail "H$sail ranked"
    else
        ((row > last)) || fail "H$sail ranked before the boat that crossed ahead of it"
    fi
    ((row > last)) && last=$row
done

finish
