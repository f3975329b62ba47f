# Shared by the end-to-end tests: runs the real halvex binary in a private
# tmux server, sends it keys and reads the screen back as text and colours.
# Source it with the binary's path as $1.

set -u

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 path/to/halvex" >&2
    exit 2
fi
HALVEX=$(realpath "$1")
export LC_ALL=C.UTF-8 LANG=C.UTF-8

WORK=$(mktemp -d)
SOCKET_BASE="halvex-e2e-$$-$RANDOM"
SOCKET=$SOCKET_BASE
runs=0
# tmux leaves its socket file behind when its server is killed.
cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET_BASE"*
    rm -rf "$WORK"
}
trap cleanup EXIT

# Colour numbers as tmux reports them (the ANSI order, bright ones + 8).
BLACK=0 RED=1 GREEN=2 BROWN=3 BLUE=4 MAGENTA=5 CYAN=6 GREY=7 BRIGHT_WHITE=15

failures=0

tmx() { tmux -L "$SOCKET" -f /dev/null "$@"; }

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Starts halvex with the given arguments (shell words, quoted as the shell
# would take them) in an 80x25 pane. TERM and the locale come from
# HALVEX_TERM ("-" for none) and HALVEX_LOCALE, further environment from
# HALVEX_ENV ("NAME=value ..."); NO_COLOR is taken away unless given. It
# starts in $WORK, or in HALVEX_START_DIR when that is set. The pane
# stays after the
# program ends, so that its exit status and the terminal modes it left can
# be read from $WORK/status and $WORK/stty-after.
start_halvex() {
    local term="TERM=${HALVEX_TERM:-tmux-256color}"
    [[ ${HALVEX_TERM:-} == - ]] && term="-u TERM"
    cat > "$WORK/run.sh" <<EOF
cd "${HALVEX_START_DIR:-$WORK}"
stty -g > "$WORK/stty-before"
env -u NO_COLOR $term ${HALVEX_ENV:-} LC_ALL=${HALVEX_LOCALE:-C.UTF-8} HOME="$WORK" XDG_STATE_HOME="$WORK/state" "$HALVEX" $* 2> "$WORK/stderr"
echo \$? > "$WORK/status"
stty -a > "$WORK/stty-words"
stty -g > "$WORK/stty-after"
exec sleep 600
EOF
    rm -f "$WORK/status" "$WORK/stty-after" "$WORK/stty-words"
    # Each run gets a server of its own.
    tmx kill-server 2>/dev/null
    runs=$((runs + 1))
    SOCKET=$SOCKET_BASE-$runs
    tmx new-session -d -x 80 -y 25 "bash $WORK/run.sh"
}

# The pid of the running halvex (the pane's shell is its parent).
halvex_pid() { pgrep -P "$(tmx display -p '#{pane_pid}')" -x halvex; }

# Keys in tmux's names (Down, Enter, Escape, M-1, C-c, ...).
keys() { tmx send-keys "$@"; }

# Row r of the screen as text, padded to the window's width.
screen_row() {
    local line
    line=$(tmx capture-pane -p | sed -n "$1p")
    while ((${#line} < 80)); do line+=" "; done
    printf '%s' "$line"
}

# len characters of row r from column c (both from 1).
text_at() {
    local line
    line=$(screen_row "$1")
    printf '%s' "${line:$(($2 - 1)):$3}"
}

screen_text() { tmx capture-pane -p; }

# The terminal's cursor as "row column shown" (1-based; shown is 1 or 0).
cursor_at() {
    local y x shown
    read -r y x shown < <(tmx display -p '#{cursor_y} #{cursor_x} #{cursor_flag}')
    echo "$((y + 1)) $((x + 1)) $shown"
}

# The colours and attributes of the cell at row r, column c, as
# "foreground background bold reverse line-drawing" (d for the terminal's
# default colour), worked out from the escape sequences tmux reports. tmux
# sends only the changes from cell to cell, carried from one row to the
# next, so the rows above count too.
style_at() {
    local fg=d bg=d bold=0 reverse=0 line_drawing=0 row=0 line
    while IFS= read -r line; do
        row=$((row + 1))
        local column=0 i=0 ch params p k n
        while ((i < ${#line})); do
            ch=${line:i:1}
            # Shift out and in: the line-drawing set on and off.
            if [[ $ch == $'\x0e' || $ch == $'\x0f' ]]; then
                [[ $ch == $'\x0e' ]] && line_drawing=1 || line_drawing=0
                i=$((i + 1))
                continue
            fi
            if [[ $ch == $'\e' && ${line:i+1:1} == '[' ]]; then
                params=${line:i+2}
                params=${params%%m*}
                i=$((i + ${#params} + 3))
                IFS=';' read -ra p <<< "${params:-0}"
                k=0
                while ((k < ${#p[@]})); do
                    n=${p[k]:-0}
                    case $n in
                        0) fg=d bg=d bold=0 reverse=0 ;;
                        1) bold=1 ;;
                        7) reverse=1 ;;
                        22) bold=0 ;;
                        27) reverse=0 ;;
                        3[0-7]) fg=$((n - 30)) ;;
                        9[0-7]) fg=$((n - 90 + 8)) ;;
                        39) fg=d ;;
                        4[0-7]) bg=$((n - 40)) ;;
                        10[0-7]) bg=$((n - 100 + 8)) ;;
                        49) bg=d ;;
                        38) fg=${p[k + 2]}; k=$((k + 2)) ;;
                        48) bg=${p[k + 2]}; k=$((k + 2)) ;;
                    esac
                    k=$((k + 1))
                done
                continue
            fi
            column=$((column + 1))
            if ((row == $1 && column == $2)); then break 2; fi
            i=$((i + 1))
        done
        # Past the end of the reported row the last colours carry on.
        ((row == $1)) && break
    done < <(tmx capture-pane -p -e)
    echo "$fg $bg $bold $reverse $line_drawing"
}

# Checks that a cell shows in the given foreground and background.
expect_colours() {
    local fg bg
    read -r fg bg _ <<< "$(style_at "$1" "$2")"
    [[ "$fg $bg" == "$3 $4" ]] || fail "$5: row $1 column $2 is in colours '$fg $bg', expected '$3 $4'"
}

# Checks a cell's bold and reverse attributes (1 on, 0 off).
expect_attributes() {
    local bold reverse
    read -r _ _ bold reverse _ <<< "$(style_at "$1" "$2")"
    [[ "$bold $reverse" == "$3 $4" ]] ||
        fail "$5: row $1 column $2 has bold/reverse '$bold $reverse', expected '$3 $4'"
}

# Checks whether a cell is drawn from the terminal's line-drawing set.
expect_line_drawing() {
    local line_drawing
    read -r _ _ _ _ line_drawing <<< "$(style_at "$1" "$2")"
    [[ $line_drawing == "$3" ]] || fail "$4: row $1 column $2 line drawing is $line_drawing, expected $3"
}

expect_text() {
    local row=$1 column=$2 want=$3 what=$4 got
    got=$(text_at "$row" "$column" "${#want}")
    [[ $got == "$want" ]] || fail "$what: row $row column $column reads '$got', expected '$want'"
}

# Waits (up to 10 s) until the command succeeds; false if it never does.
wait_for() {
    local deadline=$((SECONDS + 10))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

row_contains() { [[ $(screen_row "$1") == *"$2"* ]]; }
screen_has() { screen_text | grep -qF -- "$1"; }
cursor_is() { [[ $(cursor_at) == "$1" ]]; }

# Text typed as it stands, not read as tmux's key names.
type_text() { keys -l -- "$1"; }

# Waits for what the screen must show next, for tests whose every step
# builds on the one before: one that never comes is the last check made.
wait_or_stop() {
    local what=$1
    shift
    wait_for "$@" || { fail "$what (cursor $(cursor_at))"; finish; }
}

program_ended() { [[ -s $WORK/status && -s $WORK/stty-after ]]; }

# The complete main menu: its last item and the box's bottom edge.
main_menu_shown() { row_contains 17 "Quit Program" && row_contains 18 "┘"; }

wait_for_main_menu() {
    wait_for main_menu_shown || { fail "the main menu never appeared"; finish; }
}

# After the program has ended: exit status, and the terminal as it was.
expect_clean_end() {
    local want_status=$1 what=$2
    wait_for program_ended || { fail "$what: the program did not end"; return; }
    [[ $(cat "$WORK/status") == "$want_status" ]] ||
        fail "$what: exit status $(cat "$WORK/status"), expected $want_status"
    [[ $(cat "$WORK/stty-after") == "$(cat "$WORK/stty-before")" ]] ||
        fail "$what: terminal modes not restored (stty -g before $(cat "$WORK/stty-before"), after $(cat "$WORK/stty-after"))"
    local mode
    for mode in echo icanon isig icrnl opost; do
        grep -Eq "(^| )$mode( |$)" "$WORK/stty-words" || fail "$what: terminal mode $mode not back on"
    done
    [[ $(tmx display -p '#{alternate_on}') == 0 ]] || fail "$what: still on the alternate screen"
    [[ $(tmx display -p '#{cursor_flag}') == 1 ]] || fail "$what: cursor left hidden"
}

finish() {
    if ((failures > 0)); then
        echo "--- the screen at the end:"
        screen_text 2>/dev/null
        echo "--- $failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}
