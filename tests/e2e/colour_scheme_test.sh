# "halvex mono" starts in black and grey; F1 in a menu changes the scheme,
# and so does Alt+1, which the terminal sends as Escape and 1.
source "$(dirname "$0")/tmux_session.sh"

start_halvex mono
wait_for_main_menu

expect_mono() {
    expect_colours 1 1 $GREY $BLACK "$1: title"
    expect_colours 5 5 $GREY $BLACK "$1: empty screen"
    expect_colours 10 30 $GREY $BLACK "$1: menu item"
    expect_colours 9 30 $BLACK $GREY "$1: bar"
}
expect_colour() {
    expect_colours 1 1 $BRIGHT_WHITE $BLUE "$1: title"
    expect_colours 10 30 $BRIGHT_WHITE $CYAN "$1: menu item"
    expect_colours 9 30 $BRIGHT_WHITE $MAGENTA "$1: bar"
}
scheme_is_colour() { [[ $(style_at 1 1) == "$BRIGHT_WHITE $BLUE "* ]]; }
scheme_is_mono() { [[ $(style_at 1 1) == "$GREY $BLACK "* ]]; }

expect_mono "halvex mono"

keys M-1
wait_for scheme_is_colour || fail "Alt+1 did not change the scheme"
expect_colour "after Alt+1"
main_menu_shown || fail "Alt+1 left the main menu"

keys F1
wait_for scheme_is_mono || fail "F1 did not change the scheme"
expect_mono "after F1"

# Plain Escape is still Escape: it asks to confirm Quit.
keys Escape
wait_for row_contains 12 "│Confirm Quit│" || fail "Escape did not ask to confirm Quit"
finish
