#!/usr/bin/env bash
# End to end: opens Edit Race Info, types the four race details (with an
# impossible hour that must be refused first), leaves, reopens to find them
# there, and quits through Confirm Quit, which first asks whether to quit
# with the typed race unsaved.
source "$(dirname "$0")/tmux_session.sh"

# The cursor as "row column shown", 1-based like the program's own positions.
cursor() {
    local y x flag
    read -r y x flag <<< "$(tmx display -p '#{cursor_y} #{cursor_x} #{cursor_flag}')"
    echo "$((y + 1)) $((x + 1)) $flag"
}
cursor_is() { [[ $(cursor) == "$1" ]]; }
screen_has() { screen_text | grep -qF -- "$1"; }
screen_lacks() { ! screen_has "$1"; }
type_text() { keys -l -- "$1"; }

# Waits for what the screen must show next. Each step builds on the one
# before, so the test stops at the first that never comes.
expect() {
    local what=$1
    shift
    wait_for "$@" || { fail "$what (cursor $(cursor))"; finish; }
}

start_halvex
wait_for_main_menu

# Item 2 of the main menu opens the form with the cursor in the Name field.
keys Down
expect "bar on Edit Race Info" row_contains 25 "Enter Name and Date of Race"
keys Enter
expect "form opened" row_contains 9 "Race Information"
expect "cursor in Name" cursor_is "11 35 1"
row_contains 14 "Start Time  : 11:00:00" || fail "default start time"

type_text "Spring Cup"
expect "name typed" row_contains 11 "Name        : Spring Cup"
keys Down
expect "cursor in Date" cursor_is "12 35 1"
type_text "12 May"
expect "date typed" row_contains 12 "Date        : 12 May"
keys Enter
expect "cursor in Race Officer" cursor_is "13 35 1"
type_text "J Smith"
expect "officer typed" row_contains 13 "Race Officer: J Smith"
keys Down
expect "cursor in Start Time" cursor_is "14 35 1"

# Hours 25 are refused: the message on row 25, the cursor back on the first
# hours digit.
type_text "25"
expect "hours refused" row_contains 25 "Error: Please enter a number between 0 and 23"
expect "cursor back on the hours" cursor_is "14 35 1"
row_contains 14 "Start Time  : 25:00:00" || fail "refused hours still shown"

type_text "1430"
expect "time typed" row_contains 14 "Start Time  : 14:30:00"
expect "cursor in the seconds" cursor_is "14 41 1"
screen_lacks "Error:" || fail "message left on row 25 after the hours were corrected"

# Enter moves through the laps and the lap rule to Exit; Enter there leaves
# the form.
keys Enter
expect "cursor in Laps" cursor_is "15 35 1"
keys Enter
expect "cursor in Lap rule" cursor_is "16 35 1"
keys Enter
expect "on Exit" cursor_is "17 39 0"
keys Enter
expect "back at the main menu" screen_lacks "Race Information"
expect "main menu again" row_contains 10 "Edit Race Info"

# Reopened, the form shows what was typed.
keys Enter
expect "form reopened" row_contains 9 "Race Information"
row_contains 11 "Name        : Spring Cup" || fail "name kept"
row_contains 12 "Date        : 12 May" || fail "date kept"
row_contains 13 "Race Officer: J Smith" || fail "officer kept"
row_contains 14 "Start Time  : 14:30:00" || fail "start time kept"
expect "cursor at the end of the name" cursor_is "11 45 1"

# Escape leaves from a field; Escape on the main menu opens Quit.
keys Escape
expect "left by Escape" screen_lacks "Race Information"
expect "main menu after Escape" row_contains 9 "Clear Times"
keys Escape
expect "quit menu" screen_has "Confirm Quit"
keys Enter
expect "unsaved race asked about" screen_has "Quit anyway? <Y/N>"
keys y
expect_clean_end 0 "Confirm Quit"
finish
