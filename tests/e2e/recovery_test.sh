# A race survives the program being killed: the name typed in the race
# information form is in the recovery file within a second, the next start
# offers it back, Y loads it, and Quit then removes the file.
source "$(dirname "$0")/tmux_session.sh"

recovery=$WORK/state/halvex/recovery.HVX
kept() { grep -q "Night Race" "$recovery" 2>/dev/null; }

start_halvex
wait_for_main_menu
keys Down Enter
wait_for row_contains 11 "Name" || fail "the race information form did not open"
keys -l "Night Race"
keys Enter
wait_for kept || fail "the race name never reached the recovery file"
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
keys Escape
wait_for row_contains 12 "Confirm Quit" || fail "Escape did not ask to confirm Quit"
keys Enter
expect_clean_end 0 "Confirm Quit"
[[ ! -e $recovery ]] || fail "Quit left the recovery file behind"
finish
