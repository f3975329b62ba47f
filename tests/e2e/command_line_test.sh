# --help and --version answer without touching the screen; a terminal that
# cannot be used gives one clear line on standard error and status 1, and
# leaves the terminal as it was.
source "$(dirname "$0")/tmux_session.sh"

"$HALVEX" --version > "$WORK/out" 2>&1
status=$?
[[ $status == 0 && $(cat "$WORK/out") == "halvex 1.14a" ]] ||
    fail "--version: status $status, printed '$(cat "$WORK/out")'"

"$HALVEX" --help > "$WORK/out" 2>&1 < /dev/null
status=$?
((status == 0)) || fail "--help: status $status"
for words in "MONO" "Alt+1" "F10" "GNOME Terminal" "xfce4-terminal" "Konsole"; do
    grep -q -- "$words" "$WORK/out" || fail "--help does not mention $words"
done
! grep -q $'\e' "$WORK/out" || fail "--help wrote escape sequences"

"$HALVEX" < /dev/null > "$WORK/out" 2> "$WORK/err"
status=$?
((status == 1)) || fail "without a terminal: status $status, expected 1"
[[ $(wc -l < "$WORK/err") == 1 && $(cat "$WORK/err") == "halvex: "*terminal* ]] ||
    fail "without a terminal: message '$(cat "$WORK/err")'"
[[ ! -s $WORK/out ]] || fail "without a terminal: wrote to standard output"

expect_refusal() {
    local term=$1 words=$2
    HALVEX_TERM=$term start_halvex
    expect_clean_end 1 "TERM=$term"
    [[ $(wc -l < "$WORK/stderr") == 1 ]] || fail "TERM=$term: not one line: '$(cat "$WORK/stderr")'"
    [[ $(cat "$WORK/stderr") == "halvex: "*"$words"* ]] || fail "TERM=$term: message '$(cat "$WORK/stderr")'"
    [[ -z $(screen_text | tr -d '[:space:]') ]] || fail "TERM=$term: something was drawn"
}
expect_refusal nonexistent "unknown terminal type 'nonexistent'"
expect_refusal dumb "cannot place the cursor"
expect_refusal - "TERM is not set"
finish
