#!/usr/bin/env bash
# End to end: a saved race of eight finishers is loaded, then a saved race
# of two over it. Nothing of the first race may stay: the results list the
# two boats alone, and a save writes those two and no more.
# Usage: load_over_test.sh path/to/halvex
set -u
source "$(dirname "$0")/tmux_session.sh"

# A race file as the program saves it, with a finisher for each helm
# given, each of handicap 1100 and a minute behind the one before.
write_race() {
    local file=$1 name=$2 k=0 helm
    shift 2
    {
        printf 'HVX RESULTS FILE (v1.3)\r\n4 9\r\n%s\r\n\r\n\r\n 39600 \r\n' "$name"
        for helm in "$@"; do
            k=$((k + 1))
            printf '%-20s\r\n%-20s\r\n%-10s\r\n%-20s\r\n 1100 \r\n %d \r\n 0 \r\n 0 \r\n   \r\n' \
                "$helm" "" "$k" "Laser" $((42000 + 60 * k))
        done
    } > "$WORK/$file"
}
write_race EIGHT.HVX "Eight Boats" Ann Bob Cat Dan Eve Fay Gus Hal
write_race TWO.HVX "Two Boats" Ivy Jon

# The boats a race file holds: nine lines each after the six of the race.
boats_in() { echo $((($(wc -l < "$1") - 6) / 9)); }

# Rows of the result page that hold a time (hh:mm:ss): one for each boat
# listed, nameless ones too.
listed_rows() { screen_text | sed -n '2,24p' | grep -cE '[0-9]{2}:[0-9]{2}:[0-9]{2}'; }
# Page n of the result list, drawn to its last line.
page_shown() {
    row_contains 1 "PAGE: " && [[ $(screen_row 1) =~ PAGE:\ +$1\  ]] &&
        { screen_has "NEXT PAGE" || screen_has "END. Press any key"; }
}

load_race() {
    local name=$1
    shift
    keys "$@" Enter                                 # 6 File Menu
    wait_or_stop "the File menu" screen_has "Load Race"
    keys Enter                                      # 1 Load Race
    wait_or_stop "the file name dialog for $name" screen_has "FILE NAME"
    keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
    type_text "$name"
    keys Enter
    wait_for_main_menu
}

# From the main menu, its bar on the File Menu, through the result list
# page by page: the boats it lists are counted in $listed.
show_results() {
    keys Up Up Enter                                # 4 Calculate Results
    wait_or_stop "the Results menu" screen_has "View results"
    keys Enter
    listed=0
    local page=1
    while :; do
        wait_or_stop "page $page of the results" page_shown $page
        listed=$((listed + $(listed_rows)))
        screen_has "END. Press any key" && break
        keys Enter
        page=$((page + 1))
    done
}

back_to_main_menu() {
    keys Enter
    wait_or_stop "the Results menu again" screen_has "View results"
    keys Escape
    wait_for_main_menu
}

start_halvex
wait_for_main_menu
load_race EIGHT Down Down Down Down Down
show_results
((listed == 8)) || fail "the first race lists $listed boats, expected 8"
back_to_main_menu

load_race TWO Down Down
show_results
((listed == 2)) || fail "the race loaded over it lists $listed boats, expected 2"
screen_has "Ivy" && screen_has "Jon" || fail "the loaded race's boats are not listed"
back_to_main_menu

keys Down Down Enter                                # 6 File Menu
wait_or_stop "the File menu for the save" screen_has "Save Race"
keys Down Enter                                     # 2 Save Race
wait_or_stop "the file name dialog for the save" screen_has "FILE NAME"
keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
type_text "SAVED"
keys Enter
wait_for_main_menu
[[ -f $WORK/SAVED.HVX ]] || { fail "SAVED.HVX was not written"; finish; }
saved=$(boats_in "$WORK/SAVED.HVX")
((saved == 2)) || fail "the save holds $saved boats, expected 2"
! grep -q " 9999999 " "$WORK/SAVED.HVX" || fail "the save holds a boat without a result"

keys Escape
wait_or_stop "Confirm Quit" screen_has "Confirm Quit"
keys Enter
expect_clean_end 0 "quit after saving"
finish
