# About (the eighth item of the main menu) opens a box over the menu, and
# any key closes it and shows the menu again as it was.
source "$(dirname "$0")/tmux_session.sh"

start_halvex
wait_for_main_menu
menu_before=$(for r in $(seq 8 19); do text_at "$r" 29 24; echo; done)

for _ in 1 2 3 4 5 6 7; do keys Down; done
wait_for eval '[[ $(style_at 16 30) == "$BRIGHT_WHITE $MAGENTA "* ]]' || fail "seven Downs should reach About"
[[ $(screen_row 25) == *"About"* ]] || fail "row 25 should describe About, reads '$(screen_row 25)'"
keys Enter

about_shown() { screen_text | grep -q "Version 1.14a"; }
wait_for about_shown || fail "About shows no version"
screen_text | grep -q "┌ About ─" || fail "About box has no titled frame"
# The box covers the menu's middle rows.
[[ $(screen_row 12) != *"Calculate Results"* ]] || fail "About box does not cover the menu"

keys x
about_closed() { ! about_shown; }
wait_for about_closed || fail "a key did not close About"
menu_after=$(for r in $(seq 8 19); do text_at "$r" 29 24; echo; done)
[[ $menu_after == "$menu_before" ]] || fail "menu not restored after About:
$menu_after"
expect_colours 16 30 $BRIGHT_WHITE $MAGENTA "bar still on About"
expect_colours 12 30 $BRIGHT_WHITE $CYAN "menu item under the closed box"
finish
