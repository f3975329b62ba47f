#!/usr/bin/env bash
# End to end: the real program in tmux. A race typed in (its name, two boats
# with their finish times and a third retired) is saved, the program quits
# and starts again, and the loaded race gives the same results. Then a
# hand-written race file is loaded from the File menu, scored, saved under
# a new name and loaded again after a restart, with the same results; and
# the same file is scored from the command line.
# Usage: files_test.sh path/to/halvex
set -u
source "$(dirname "$0")/tmux_session.sh"

fixtures=$(realpath "$(dirname "$0")/../files/fixtures")
cp "$fixtures/spring.hvx" "$WORK/SPRING.HVX"

shows() { screen_text | grep -qF -- "$1"; }
wait_shows() { wait_for shows "$1" || fail "waited for \"$1\""; }
send_keys() { keys "$@"; }
send_text() { keys -l -- "$1"; }

# Loads a race file by name from the main menu and shows its results.
load_and_show() {
    send_keys Down Down Down Down Down Enter       # 6 File Menu
    wait_shows "Load Race"
    send_keys Enter                                 # 1 Load Race
    wait_shows "FILE NAME"
    send_keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
    send_text "$1"
    send_keys Enter
    wait_shows "Calculate Results"
    send_keys Up Up Enter                           # 4 Calculate Results
    wait_shows "View results"
    send_keys Enter
    wait_shows "END. Press any key"
}

# One boat in the competitor editor, from its Helm field: helm, sail
# number, class (the handicap comes from the class table), finish time.
enter_boat() {
    send_text "$1"
    send_keys Enter Enter
    wait_for cursor_is "11 36 1" || fail "cursor in Sail Number ($1)"
    send_text "$2"
    send_keys Enter
    wait_for cursor_is "12 36 1" || fail "cursor in Class ($1)"
    send_text "$3"
    send_keys Enter
    wait_for row_contains 13 "Handicap*   : $4" || fail "handicap of $1 looked up"
    send_keys Enter
    wait_for cursor_is "15 36 1" || fail "cursor in Finish Time ($1)"
    send_text "$5"
    send_keys Enter
}
cursor_is() { [[ $(cursor_at) == "$1" ]]; }

# From the end of the result list back to the main menu, and Quit.
quit_from_results() {
    send_keys Enter
    wait_shows "View results"
    send_keys Escape
    wait_for_main_menu
    send_keys Escape
    wait_shows "Confirm Quit"
    send_keys Enter
}

start_halvex
wait_for main_menu_shown || fail "main menu"
send_keys Down Enter                                # 2 Edit Race Info
wait_shows "Race Information"
send_text "Typed Race"
send_keys Escape
wait_for_main_menu
send_keys Down Enter                                # 3 Edit Competitor Info (the bar stays on 2)
wait_for row_contains 7 "Competitor:   1" || fail "competitor editor"
wait_for cursor_is "9 36 1" || fail "cursor in Helm"
enter_boat "Ann Lee" "101" "laser" 1103 "115012"
wait_for row_contains 15 "Finish Time : 11:50:12" || fail "Ann's finish time"
send_keys F2
wait_for row_contains 7 "Competitor:   2" || fail "competitor 2"
enter_boat "Bob Hay" "102" "finn" 1049 "114805"
wait_for row_contains 15 "Finish Time : 11:48:05" || fail "Bob's finish time"
send_keys F2
wait_for row_contains 7 "Competitor:   3" || fail "competitor 3"
enter_boat "Cat Roe" "103" "ilca 7" 1103 "000000"
wait_for cursor_is "16 36 1" || fail "cursor in Laps"
send_keys Enter
wait_for cursor_is "17 36 1" || fail "cursor in Result Code"
send_text "dnf"
send_keys F4
wait_for_main_menu
send_keys Down Down Down Enter                      # 6 File Menu
wait_shows "Save Race"
send_keys Down Enter                                # 2 Save Race
wait_shows "FILE NAME"
send_keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
send_text "TYPED"
send_keys Enter
wait_for_main_menu
[[ -f $WORK/TYPED.HVX ]] || fail "TYPED.HVX was not written"
send_keys Up Up Enter                               # 4 Calculate Results
wait_shows "View results"
send_keys Enter
wait_shows "END. Press any key"
typed=$(screen_text | sed -n '2,25p')
echo "$typed" | grep -q "1 Ann Lee" || { fail "Ann first in the typed race"; echo "$typed"; }
echo "$typed" | grep -q "DNF Cat Roe" || fail "Cat retired in the typed race"
quit_from_results
expect_clean_end 0 "quit after saving the typed race"

start_halvex
wait_for main_menu_shown || fail "main menu"
load_and_show TYPED
[[ "$(screen_text | sed -n '2,25p')" == "$typed" ]] || fail "the typed race's results differ after loading"
quit_from_results
expect_clean_end 0 "quit after loading the typed race"

start_halvex
wait_for main_menu_shown || fail "main menu"
load_and_show SPRING
before=$(screen_text | sed -n '1,25p')
echo "$before" | grep -qF "=  2 Cat Brown" || fail "results of the loaded race"
send_keys Enter
wait_shows "View results"
send_keys Escape
wait_shows "Calculate Results"
send_keys Down Down Enter                           # 6 File Menu
wait_shows "Save Race"
send_keys Down Enter                                # 2 Save Race
wait_shows "FILE NAME"
send_keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
send_text "COPY"
send_keys Enter
wait_shows "Calculate Results"
[[ -f $WORK/COPY.HVX ]] || fail "COPY.HVX was not written"
send_keys Down Down Down Enter                      # 9 Quit Program
wait_shows "Confirm Quit"
send_keys Enter
expect_clean_end 0 "quit after saving"

start_halvex
wait_for main_menu_shown || fail "main menu"
load_and_show COPY
after=$(screen_text | sed -n '1,25p')
[[ "$(echo "$before" | sed 1d)" == "$(echo "$after" | sed 1d)" ]] || fail "results differ after saving and loading"

# The command line writes the same file's export without a terminal.
"$HALVEX" --csv "$WORK/COPY.HVX" | head -1 | grep -q "^1,Bob Jones," || fail "--csv in a pipe"
"$HALVEX" --csv "$WORK/NONE.HVX" 2>/dev/null
[[ $? -eq 1 ]] || fail "--csv of a missing file exits 1"

finish
