# The same main menu on lesser terminals: eight colours (bright by bold), no
# colours at all (bold and reverse video), and outside a UTF-8 locale (the
# terminal's line-drawing set for frames and shadows).
source "$(dirname "$0")/tmux_session.sh"

# TERM=screen: eight colours and 64 colour pairs.
HALVEX_TERM=screen start_halvex
wait_for_main_menu
expect_colours 1 1 $GREY $BLUE "screen: title"
expect_attributes 1 1 1 0 "screen: bright white is bold grey"
expect_colours 10 30 $GREY $CYAN "screen: menu item"
expect_colours 9 30 $GREY $MAGENTA "screen: bar"
expect_attributes 9 30 1 0 "screen: bar text bold"
expect_colours 10 51 $BLACK $BLUE "screen: shadow"
expect_attributes 10 51 0 0 "screen: shadow not bold"

# TERM=xterm-mono with the monochrome scheme: the bar in reverse video.
HALVEX_TERM=xterm-mono start_halvex mono
wait_for_main_menu
expect_attributes 1 1 0 0 "xterm-mono: title plain"
expect_attributes 9 30 0 1 "xterm-mono: bar reversed"
expect_attributes 10 30 0 0 "xterm-mono: menu item plain"
expect_colours 9 30 d d "xterm-mono: no colours sent"

# The C locale: frames and shadows from the line-drawing set, which tmux
# reports by their letters.
HALVEX_LOCALE=C start_halvex
wait_for eval 'row_contains 17 "Quit Program"' || fail "C locale: no main menu"
expect_text 8 29 "lqqqqqqqqqqqqqqqqqqqqk" "C locale: menu top"
expect_text 12 29 "xCalculate Results   xaa" "C locale: menu item and shadow"
expect_text 18 29 "mqqqqqqqqqqqqqqqqqqqqjaa" "C locale: menu bottom"
for column in 29 50 51; do expect_line_drawing 12 $column 1 "C locale: frame and shadow"; done
expect_line_drawing 12 30 0 "C locale: menu text"
expect_colours 9 30 $BRIGHT_WHITE $MAGENTA "C locale: bar"
keys M-1
wait_for eval '[[ $(style_at 1 1) == "$GREY $BLACK "* ]]' || fail "C locale: Alt+1 did not change the scheme"
finish
