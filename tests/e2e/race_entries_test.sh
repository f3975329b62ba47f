#!/usr/bin/env bash
# End to end: the real program in tmux, started in an empty directory so
# that it reads the class table shipped beside it. Sets a start time, enters
# three boats whose classes are typed in small letters and with blanks,
# stamps two finish times with F10, gives the third a result code, and finds
# all three ranked under Calculate Results. Then leaves the class table
# without a change, which writes nothing, and changes a number, which saves
# handicap.dat in the start directory.
# Usage: race_entries_test.sh path/to/halvex
set -u
source "$(dirname "$0")/tmux_session.sh"

shipped=$(dirname "$HALVEX")/handicap.dat
[[ -f $shipped ]] || { fail "no class table beside the program"; finish; }

row_matches() { [[ $(screen_row "$1") =~ $2 ]]; }

HALVEX_START_DIR=$WORK/start
mkdir "$HALVEX_START_DIR"
start_halvex || { fail "tmux did not start"; finish; }
wait_or_stop "main menu shown" row_contains 9 "Clear Times"

# A start time just after midnight, so that any time of day finishes after it.
keys Down Enter
wait_or_stop "race information form" row_contains 9 "Race Information"
keys Down Down Down
wait_or_stop "cursor in Start Time" cursor_is "14 35 1"
type_text "000100"
wait_or_stop "start time typed" row_contains 14 "Start Time  : 00:01:00"
keys Escape
wait_or_stop "main menu again" row_contains 10 "Edit Race Info"

keys Down Enter
wait_or_stop "competitor editor" row_contains 7 "Competitor:   1"
wait_or_stop "cursor in Helm" cursor_is "9 36 1"

# One boat: helm, crew, sail number and class; the handicap comes from the
# class table as the class is left.
enter_boat() {
    type_text "$1"
    keys Enter
    keys Enter
    wait_or_stop "cursor in Sail Number ($1)" cursor_is "11 36 1"
    type_text "$2"
    keys Enter
    wait_or_stop "cursor in Class ($1)" cursor_is "12 36 1"
    type_text "$3"
    keys Enter
    wait_or_stop "handicap of $1 looked up" row_contains 13 "Handicap*   : $4"
    wait_or_stop "cursor in Handicap ($1)" cursor_is "13 40 1"
}

enter_boat "Ann" "101" "laser" 1103
keys F10
wait_or_stop "finish time of Ann stamped" row_matches 15 "Finish Time : [0-9]{2}:[0-9]{2}:[0-9]{2}"
row_contains 15 "Finish Time : 00:00:00" && fail "F10 left no time"

keys F2
wait_or_stop "competitor 2" row_contains 7 "Competitor:   2"
wait_or_stop "a blank record starts at Helm" cursor_is "9 36 1"
enter_boat "Bob" "102" "finn" 1049
# A second later by the program's own clock, so that the two boats finish
# apart.
clock=$(text_at 1 73 8)
clock_moved() { [[ $(text_at 1 73 8) != "$clock" ]]; }
wait_or_stop "the clock turned" clock_moved
keys F10
wait_or_stop "finish time of Bob stamped" row_matches 15 "Finish Time : [0-9]{2}:[0-9]{2}:[0-9]{2}"
row_contains 15 "Finish Time : 00:00:00" && fail "F10 left no time for Bob"

keys F2
wait_or_stop "competitor 3" row_contains 7 "Competitor:   3"
enter_boat "Cat" "103" "ilca 7" 1103
keys Down Down Down
wait_or_stop "cursor in Result Code" cursor_is "17 36 1"
type_text "dnf"
wait_or_stop "result code in capitals" row_contains 17 "Result Code : DNF"

# F5 lists the three boats; Escape comes back to competitor 3.
keys F5
wait_or_stop "picker shown" row_contains 1 "Helm        SailNo      Class"
row_contains 2 "1 Ann         101         laser" || fail "Ann in the list"
row_contains 4 "3 Cat         103         ilca 7" || fail "Cat in the list"
keys Escape
wait_or_stop "back on competitor 3" row_contains 7 "Competitor:   3"
keys F4
wait_or_stop "main menu after the editor" row_contains 9 "Clear Times"

# Calculate Results, View results: Ann and Bob ranked by corrected time, Cat
# with its result code.
keys Down Enter
wait_or_stop "results menu" screen_has "View results"
keys Enter
wait_or_stop "result list" screen_has "RESULTS"
for name in Ann Bob Cat; do
    screen_has "$name" || fail "$name not in the results"
done
row_of() { screen_text | grep -n -- "$1" | head -1 | cut -d: -f1; }
ann_row=$(row_of Ann)
bob_row=$(row_of Bob)
cat_row=$(row_of Cat)
((ann_row < cat_row && bob_row < cat_row)) || fail "the boat with a result code is not ranked last"
row_contains "$cat_row" "DNF" || fail "Cat's result code not shown"
keys Escape
wait_or_stop "results menu again" screen_has "View results"
keys Escape
wait_or_stop "main menu after the results" row_contains 9 "Clear Times"

# Options, Edit Handicaps: the first class. Leaving without a change writes
# nothing; leaving after one saves the table in the start directory.
saved=$HALVEX_START_DIR/handicap.dat
keys Down Down Down Enter
wait_or_stop "options menu" screen_has "Edit Handicaps"
keys Down Enter
wait_or_stop "handicap editor" row_contains 10 "Record:   1"
row_contains 12 "Class     : 2.4MR" || fail "the first class of the shipped table"
keys F4
wait_or_stop "options menu after the unchanged table" screen_has "Edit Handicaps"
[[ ! -e $saved ]] || fail "the unchanged table was written into the start directory"
keys Enter
wait_or_stop "handicap editor again" row_contains 10 "Record:   1"
keys Down BSpace
type_text 6
wait_or_stop "number changed" row_contains 13 "Handicap #: 1236"
keys F4
wait_or_stop "table saved in the start directory" test -s "$saved"
[[ $(wc -l < "$saved") -eq 400 ]] || fail "the saved table has not 400 lines"
[[ $(sed -n 2p "$saved") == $' 1236 \r' ]] || fail "the changed number is not saved"
cmp -s <(sed 2d "$saved") <(sed 2d "$shipped") || fail "the saved table differs from the shipped one elsewhere"

finish
