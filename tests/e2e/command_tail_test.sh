# The words after the command choose the scheme as one text, so that only
# MONO itself (any case, blanks before it) gives black and grey; NO_COLOR
# asks for it too. --help and --version fail when they cannot write.
source "$(dirname "$0")/tmux_session.sh"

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
start_halvex MONO X
expect_scheme colour "halvex MONO X"
start_halvex '"MONO "'
expect_scheme colour "halvex 'MONO '"
HALVEX_ENV="NO_COLOR=1" start_halvex
expect_scheme mono "NO_COLOR=1"
HALVEX_ENV="NO_COLOR=" start_halvex
expect_scheme colour "an empty NO_COLOR"
finish
