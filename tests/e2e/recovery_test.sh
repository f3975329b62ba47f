# A race survives the program being killed: the name typed in the race
# information form is in the recovery file within a second, the next start
# offers it back, Y loads it, and Quit then removes the file. Two programs
# started with one state folder keep a recovery file each and never touch
# the other's. A program ended by a signal or a closed terminal keeps the
# change it was given in its last second.
source "$(dirname "$0")/tmux_session.sh"

state=$WORK/state/halvex
# A recovery file holds the text.
kept() { grep -qs -- "$1" "$state"/*.HVX; }
# The recovery file that holds the text.
file_holding() { grep -ls -- "$1" "$state"/*.HVX; }
nothing_left() { [[ -z $(compgen -G "$state/*") ]]; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# Opens the race information form from the main menu and gives the race a
# name, stored as the field is left.
name_race() {
    keys Down Enter
    wait_for row_contains 11 "Name" || fail "the race information form did not open"
    keys -l "$1"
    keys Enter
}

quit_program() {
    keys Escape
    wait_for row_contains 12 "Confirm Quit" || fail "Escape did not ask to confirm Quit"
    keys Enter
    # Neither a race brought back nor a race named here is saved in a file.
    wait_for screen_has "Quit anyway? <Y/N>" || fail "Quit did not ask about the unsaved race"
    keys y
    expect_clean_end 0 "Confirm Quit"
}

start_halvex
wait_for_main_menu
name_race "Night Race"
wait_for kept "Night Race" || fail "the race name never reached the recovery file"
kill -KILL "$(halvex_pid)"
wait_for program_ended || fail "the program was not killed"

start_halvex
wait_for row_contains 11 "Halvex ended without Quit" || fail "the next start did not offer the race back"
row_contains 9 "Recover race" || fail "the question has no title"
keys y
wait_for_main_menu
keys Down Enter
wait_for row_contains 11 "Night Race" || fail "Y did not load the race back"
keys F4
wait_for_main_menu
quit_program
nothing_left || fail "Quit left files behind: $(ls "$state")"

# Two programs at once. start_halvex ends the tmux server it started last,
# so it is pointed at no server before the second start; the first
# program's server is ended here.
start_halvex
wait_for_main_menu
first=$SOCKET
first_pid=$(halvex_pid)
trap 'tmux -L "$first" kill-server 2>/dev/null; cleanup' EXIT
name_race "Night Race"
wait_for kept "Night Race" || fail "the first program's race never reached its recovery file"
first_file=$(file_holding "Night Race")
keys F4
wait_for_main_menu

SOCKET=$SOCKET_BASE-none
start_halvex
wait_for_main_menu
name_race "Day Race"
wait_for kept "Day Race" || fail "the second program's race never reached its recovery file"
grep -qs "Night Race" "$first_file" || fail "the second program wrote over the first one's recovery file"
keys F4
wait_for_main_menu
quit_program
[[ -e $first_file ]] || fail "the second program's Quit removed the first one's recovery file"
! kept "Day Race" || fail "the second program's Quit left its recovery file"

# The first program is killed; its pane's shell then writes the exit status
# in the files the next start reads, so that is waited for first.
rm -f "$WORK/status" "$WORK/stty-after"
kill -KILL "$first_pid"
wait_for program_ended || fail "the first program was not killed"
tmux -L "$first" kill-server
start_halvex
wait_for row_contains 11 "Halvex ended without Quit" || fail "the first program's race was not offered back"
keys y
wait_for_main_menu
keys Down Enter
wait_for row_contains 11 "Night Race" || fail "Y did not load the first program's race"
keys F4
wait_for_main_menu
quit_program
nothing_left || fail "Quit left files behind: $(ls "$state")"

# The last change before a signal or a closed terminal. The recovery file's
# place is taken by a folder, so that the writes once a second fail (and
# row 25 says so); the folder goes just before the program is ended, and
# only the write on the way out can keep the change.
for way in TERM HUP closed-terminal; do
    rm -rf "$state"
    start_halvex
    wait_for_main_menu
    pid=$(halvex_pid)
    name_race "Tide Race"
    wait_for kept "Tide Race" || fail "$way: the race name never reached the recovery file"
    file=$(file_holding "Tide Race")
    rm "$file"
    mkdir "$file"
    keys -l "High Water"
    keys Enter
    wait_for row_contains 25 "Recovery file cannot be written" || fail "$way: the failed write was not told"
    rmdir "$file"
    if [[ $way == closed-terminal ]]; then
        tmx kill-server
        wait_for gone "$pid" || fail "$way: the program did not end"
    else
        kill -s "$way" "$pid"
        expect_clean_end $((128 + $(kill -l "$way"))) "SIG$way"
    fi
    grep -qs "High Water" "$file" || fail "$way: the change made in the last second was lost"
done
finish
