# A window smaller than 80x25 shows a notice asking for more room; once it
# is large enough again the screen comes back at once, at the top left. Keys
# typed while the notice stands are dropped.
source "$(dirname "$0")/tmux_session.sh"

notice_shown() { screen_text | grep -q "at least 80 columns"; }
notice_gone() { ! notice_shown; }

start_halvex
wait_for_main_menu

tmx resize-window -x 70 -y 20
wait_for notice_shown || fail "no notice in a 70x20 window"
! screen_text | grep -q "Quit Program" || fail "the menu is still drawn in a 70x20 window"

tmx resize-window -x 40 -y 10
wait_for eval '[[ $(tmx capture-pane -p | tr -d "\n") == *"at least 80"*"25 rows"* ]]' ||
    fail "the notice does not fit a 40x10 window"

tmx resize-window -x 80 -y 25
wait_for main_menu_shown || fail "the menu did not come back at 80x25"
wait_for notice_gone || fail "the notice stayed at 80x25"
expect_text 1 1 "Untitled" "title after the resize"
expect_text 8 29 "┌────────────────────┐" "menu frame after the resize"
expect_colours 9 30 $BRIGHT_WHITE $MAGENTA "bar after the resize"

# Straight from too small to larger than needed: the menu coming back shows
# that the program has followed the change.
tmx resize-window -x 70 -y 20
wait_for notice_shown || fail "no notice in a 70x20 window, the second time"
tmx resize-window -x 100 -y 30
wait_for main_menu_shown || fail "the menu moved in a 100x30 window"
wait_for notice_gone || fail "the notice stayed in a 100x30 window"
expect_text 8 29 "┌────────────────────┐" "menu frame in a 100x30 window"
[[ $(text_at 1 73 3) =~ ^[0-2][0-9]:$ ]] || fail "the clock moved in a 100x30 window: '$(screen_row 1)'"

# Keys still work after all that.
keys Down
wait_for eval '[[ $(style_at 10 30) == "$BRIGHT_WHITE $MAGENTA "* ]]' || fail "Down after resizing"

# Keys typed while the notice stands do nothing, then or later: the Helm
# field under the notice stays empty. The second, smaller window shows once
# the program has read them (they were sent before it).
keys Down Enter
wait_for eval '[[ $(cursor_at) == "9 36 1" ]]' || fail "the cursor never reached the Helm field"
tmx resize-window -x 70 -y 20
wait_for notice_shown || fail "no notice over the competitor editor"
keys X Y Z
tmx resize-window -x 40 -y 10
wait_for eval '[[ $(tmx capture-pane -p | tr -d "\n") == *"at least 80"*"25 rows"* ]]' ||
    fail "the notice over the competitor editor does not fit a 40x10 window"
tmx resize-window -x 80 -y 25
wait_for row_contains 7 "Competitor:   1" || fail "the competitor editor did not come back"
expect_text 9 22 "Helm        :                      " "the Helm field after keys typed under the notice"
[[ $(cursor_at) == "9 36 1" ]] || fail "the cursor after keys typed under the notice: '$(cursor_at)', expected '9 36 1'"
keys A n n
wait_for row_contains 9 "Ann" || fail "keys typed once the editor is back do not reach the Helm field"
finish
