# halvex.exe under Wine in tmux, where Wine gives the console program the
# terminal it was started from: the main menu at 80x25 with its frames, the
# same screen as the Linux program's; the notice in a window too small; a race loaded from the command line,
# a finish stamped with F10 in the competitor editor and the race saved;
# the program killed, and the next start offering the race back from the
# recovery file; Quit leaving the terminal as it was.
# Usage: console_test.sh path/to/halvex path/to/halvex.exe
set -u
if [[ $# -ne 2 || ! -x $1 || ! -f $2 ]]; then
    echo "usage: $0 path/to/halvex path/to/halvex.exe" >&2
    exit 2
fi
linux=$(realpath "$1")
windows=$(realpath "$2")
fixtures=$(realpath "$(dirname "$0")/../files/fixtures")

# The Windows program started as the Linux one is, through Wine, in a
# prefix of the test's own; Wine keeps the user's folders there, the state
# folder (%LOCALAPPDATA%\halvex) among them.
wine_folder=$(mktemp -d)
export WINEPREFIX=$wine_folder/prefix WINEDEBUG=-all LC_ALL=C.UTF-8
cat > "$wine_folder/halvex" <<WRAPPER
#!/bin/sh
exec wine "$windows" "\$@"
WRAPPER
chmod +x "$wine_folder/halvex"
source "$(dirname "$0")/../e2e/tmux_session.sh" "$wine_folder/halvex"
finish_session() {
    cleanup
    wineserver -k 2> /dev/null
    rm -rf "$wine_folder"
}
trap finish_session EXIT

# Wine's first start makes the prefix; the screen is waited for after it.
wine "$windows" --version > /dev/null 2>&1 || { fail "halvex.exe does not start under Wine"; finish; }
state=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -path '*/AppData/Local' | head -1)/halvex
# The Windows process: Wine runs it as the child of the pane's shell.
windows_pid() { pgrep -P "$(tmx display -p '#{pane_pid}')" | head -1; }

# The main menu, row by row as the Linux program shows it, but for the clock.
screen_without_clock() { screen_text | sed '1s/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]/hh:mm:ss/'; }
HALVEX=$linux start_halvex
wait_for_main_menu
linux_menu=$(screen_without_clock)
keys Escape
wait_for row_contains 12 "Confirm Quit" && keys Enter
wait_for program_ended || fail "the Linux program did not quit"

cp "$fixtures/spring.hvx" "$WORK/SPRING.HVX"
start_halvex
wait_for_main_menu
[[ $(screen_without_clock) == "$linux_menu" ]] ||
    fail "the main menu differs from the Linux program's: $(diff <(echo "$linux_menu") <(screen_without_clock))"
[[ $(tmx display -p '#{window_width}x#{window_height}') == 80x25 ]] || fail "the window is not 80x25"

keys Escape
wait_for row_contains 12 "Confirm Quit" && keys Enter
expect_clean_end 0 "Quit from the main menu"

# A window below 80x25 gets the notice in place of the screen. (Wine's
# console keeps the size it started with, so the window starts small.)
tmx kill-server 2> /dev/null
SOCKET=$SOCKET_BASE-small
tmx new-session -d -x 60 -y 20 "cd '$WORK' && '$HALVEX'"
wait_for screen_has "Please make this terminal at least 80 columns wide and 25" ||
    fail "a 60x20 window shows no notice: $(screen_text)"
screen_has "Quit Program" && fail "the main menu shows in a window too small for it"
tmx kill-server 2> /dev/null

# Competitor 1 of the race gets a finish time from the clock.

start_halvex SPRING.HVX
wait_for_main_menu
keys Down Down Enter
wait_or_stop "competitor editor" row_contains 7 "Competitor:   1"
stamped_time() { [[ $(screen_row 15) =~ Finish\ Time\ :\ ([0-9]{2}):([0-9]{2}):([0-9]{2}) ]] && echo "${BASH_REMATCH[@]:1}"; }
before=$(stamped_time)
keys F10
stamped() { [[ -n $(stamped_time) && $(stamped_time) != "$before" ]]; }
wait_or_stop "F10 stamped a finish time (row 15: $(screen_row 15))" stamped
read -r hours minutes seconds <<< "$(stamped_time)"
finish_seconds=$((10#$hours * 3600 + 10#$minutes * 60 + 10#$seconds))
keys F4
wait_for_main_menu
keys Down Down Down Enter
wait_or_stop "the File menu" screen_has "Save Race"
keys Down Enter
wait_or_stop "the file name asked" screen_has "FILE NAME"
keys Enter
wait_or_stop "asked to write over the race's file" screen_has "Overwrite <Y/N>"
keys y
# The first boat's finish, in seconds since midnight, on its twelfth line.
saved() { [[ $(sed -n 12p "$WORK/SPRING.HVX" | tr -d ' \r') == "$finish_seconds" ]]; }
wait_for saved || fail "SPRING.HVX does not hold the finish at $hours:$minutes:$seconds: $(sed -n 12p "$WORK/SPRING.HVX")"
wait_for_main_menu

# A change, kept in the recovery file within a second; then the program is
# killed, and the next start offers the race back.
keys Up Up Up Up Enter
wait_or_stop "the race information form" row_contains 11 "Name"
keys End
type_text " Late"
keys Enter
kept() { grep -qs -- "Late" "$state"/rec-*.HVX; }
wait_for kept || fail "the change never reached the recovery file in $state"
kill -KILL "$(windows_pid)"
wait_for program_ended || fail "the program was not killed"
start_halvex
wait_or_stop "the next start offers the race back" row_contains 11 "Halvex ended without Quit"
keys y
wait_for_main_menu
keys Down Enter
wait_or_stop "Y loaded the race back" row_contains 11 "Late"
keys F4
wait_for_main_menu
keys Escape
wait_or_stop "Quit asked" row_contains 12 "Confirm Quit"
keys Enter
wait_for screen_has "Quit anyway? <Y/N>" && keys y
expect_clean_end 0 "Quit after the race came back"
finish
