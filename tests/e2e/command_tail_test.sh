# The words after the command, each on its own: MONO itself (any case,
# blanks before it) gives black and grey, as NO_COLOR does; any other word
# is a race file, loaded at start, or told in a box when it cannot be. Two
# race files are refused before the terminal is touched. --help and
# --version fail when they cannot write.
source "$(dirname "$0")/tmux_session.sh"

mkdir "$WORK/races"
cp "$(dirname "$0")/../files/fixtures/spring.hvx" "$WORK/races/spring.hvx"

for mode in --version --help; do
    "$HALVEX" $mode > /dev/full 2> "$WORK/err"
    status=$?
    ((status == 1)) || fail "$mode to a full disk: status $status, expected 1"
    [[ $(cat "$WORK/err") == "halvex: cannot write to standard output"* ]] ||
        fail "$mode to a full disk: message '$(cat "$WORK/err")'"
done
"$HALVEX" --help | grep -q NO_COLOR || fail "--help does not mention NO_COLOR"

scheme() {
    case $(style_at 1 1) in
        "$GREY $BLACK "*) echo mono ;;
        "$BRIGHT_WHITE $BLUE "*) echo colour ;;
        *) echo "unknown ($(style_at 1 1))" ;;
    esac
}

expect_scheme() {
    local want=$1 what=$2
    wait_for_main_menu
    [[ $(scheme) == "$want" ]] || fail "$what: the $(scheme) scheme, expected $want"
}

start_halvex MONO
expect_scheme mono "halvex MONO"
start_halvex '"  mono"'
expect_scheme mono "halvex '  mono'"

# A word that is not MONO names a race file; one that is not there is told,
# and a key goes on to an empty race.
expect_missing() {
    local what=$1
    wait_for screen_has "This file does not exist." || { fail "$what: no box for the missing file"; return; }
    keys x
    wait_for_main_menu
    expect_text 1 1 "Untitled  " "$what: the status line"
}
start_halvex MONO X
expect_missing "halvex MONO X"
expect_scheme mono "halvex MONO X"
start_halvex '"MONO "'
expect_missing "halvex 'MONO '"
expect_scheme colour "halvex 'MONO '"

# Quit from the main menu, so that the race leaves no recovery file to be
# offered at the next start.
quit_halvex() {
    keys Escape
    wait_for screen_has "Confirm Quit" || { fail "$1: the Quit menu"; return; }
    keys Enter
    wait_for program_ended || fail "$1: the program did not end"
}

# A race file named, before or after MONO, is the race the program starts
# with, under its name, in its folder.
start_halvex races/spring.hvx
wait_for_main_menu
expect_text 1 1 "spring    " "halvex races/spring.hvx: the status line"
keys Down Enter                                    # 2 Edit Race Info
wait_for row_contains 11 "Name        : Spring & <Open> Cup" || fail "halvex races/spring.hvx: the race's name"
keys Escape
wait_for_main_menu
quit_halvex "halvex races/spring.hvx"
start_halvex '"  Mono"' races/SPRING
expect_scheme mono "halvex '  Mono' races/SPRING"
keys Down Down Down Down Down Enter                # 6 File Menu
wait_for screen_has "Load Race" || fail "the File menu"
keys Enter                                         # 1 Load Race
wait_for row_contains 11 "Path     : races/" || fail "halvex '  Mono' races/SPRING: the path in the dialog"
expect_text 10 26 "File Name: SPRING" "halvex '  Mono' races/SPRING: the name in the dialog"
keys Escape
wait_for screen_has "Export Results HTML" || fail "back at the File menu"
keys Escape
wait_for_main_menu
quit_halvex "halvex '  Mono' races/SPRING"

"$HALVEX" races/A.HVX races/B.HVX < /dev/null > "$WORK/out" 2> "$WORK/err"
status=$?
((status == 2)) || fail "two race files: status $status, expected 2"
[[ $(cat "$WORK/err") == "halvex: one race file at a time, not both races/A.HVX and races/B.HVX" && ! -s $WORK/out ]] ||
    fail "two race files: said '$(cat "$WORK/err")'"

HALVEX_ENV="NO_COLOR=1" start_halvex
expect_scheme mono "NO_COLOR=1"
HALVEX_ENV="NO_COLOR=" start_halvex
expect_scheme colour "an empty NO_COLOR"
finish
