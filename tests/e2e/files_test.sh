#!/usr/bin/env bash
# End to end: the real program in tmux loads a race file from the File menu,
# calculates the results, saves the race under a new name, quits, starts
# again, loads the new file and sees the same results. Then the same file
# is scored from the command line.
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
