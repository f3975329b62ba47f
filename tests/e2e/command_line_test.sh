# --help and --version answer without touching the screen; a terminal that
# cannot be used gives one clear line on standard error and status 1, and
# leaves the terminal as it was. A scoring mode given a file no race could
# be (a device without end, a pipe nobody writes to) refuses it at once as
# a damaged file, with status 1. The series refuses options it does not
# know before it reads a race. The sound library is loaded only where the
# audio way sounds, and without it the audio way says why.
source "$(dirname "$0")/tmux_session.sh"

"$HALVEX" --version > "$WORK/out" 2>&1
status=$?
[[ $status == 0 && $(cat "$WORK/out") == "halvex 1.14a" ]] ||
    fail "--version: status $status, printed '$(cat "$WORK/out")'"

"$HALVEX" --help > "$WORK/out" 2>&1 < /dev/null
status=$?
((status == 0)) || fail "--help: status $status"
# The keys come from the screens' tables, under each screen's name.
for words in "MONO" "Alt+1" "F10" "GNOME Terminal" "xfce4-terminal" "Konsole" \
    "  Competitor editor:" "    F10 " "  Time sheet:" "--series RACE.HVX" "DUT or OOD (race duty)"; do
    grep -q -- "$words" "$WORK/out" || fail "--help does not mention $words"
done
! grep -q $'\e' "$WORK/out" || fail "--help wrote escape sequences"

"$HALVEX" < /dev/null > "$WORK/out" 2> "$WORK/err"
status=$?
((status == 1)) || fail "without a terminal: status $status, expected 1"
[[ $(wc -l < "$WORK/err") == 1 && $(cat "$WORK/err") == "halvex: "*terminal* ]] ||
    fail "without a terminal: message '$(cat "$WORK/err")'"
[[ ! -s $WORK/out ]] || fail "without a terminal: wrote to standard output"

mkfifo "$WORK/PIPE.HVX"
for file in /dev/zero "$WORK/PIPE.HVX"; do
    # The memory limit stands in for a machine's: a reader that took the
    # device's endless bytes would die on it rather than take the machine.
    (ulimit -v 1000000; "$HALVEX" --csv "$file") > "$WORK/out" 2> "$WORK/err"
    status=$?
    ((status == 1)) || fail "--csv $file: status $status, expected 1"
    [[ $(cat "$WORK/err") == "halvex: $file: Load Race The file you tried to load is not a valid race"*corrupt. ]] ||
        fail "--csv $file: message '$(cat "$WORK/err")'"
    [[ ! -s $WORK/out ]] || fail "--csv $file: wrote to standard output"
done

# The series' options refused before any race file is read: the reason,
# then the usage, on standard error, and nothing written.
RACE=$(realpath "$(dirname "$0")/../series/fixtures/R1.HVX")
while IFS='|' read -r words said; do
    # The words are split as typed.
    "$HALVEX" --series $words > "$WORK/out" 2> "$WORK/err" < /dev/null
    status=$?
    ((status == 1)) || fail "--series $words: status $status, expected 1"
    [[ $(head -n 1 "$WORK/err") == "halvex: --series: $said"* && $(tail -n 1 "$WORK/err") == "usage: halvex --series"* ]] ||
        fail "--series $words: message '$(cat "$WORK/err")'"
    [[ ! -s $WORK/out ]] || fail "--series $words: wrote to standard output"
done <<REFUSALS
|no race files given
--format html|no race files given
--colour red $RACE|unknown option --colour
-x $RACE|unknown option -x
$RACE --discards|--discards needs a value
--discards 3:3 $RACE|--discards takes races:discards steps
--discards=6:2,4:1 $RACE|--discards takes races:discards steps
--discards one $RACE|--discards takes races:discards steps
--format pdf $RACE|--format takes text, csv or html, not 'pdf'
--format= $RACE|--format takes text, csv or html, not ''
REFUSALS

# A file name or a value from a file that holds control characters (an
# escape sequence, a bell, a C1 control in UTF-8) reaches standard error
# with each of them as "?", in every mode's messages.
esc=$'\e' bel=$'\a' csi=$'\xc2\x9b'
printf 'Name,"T%s]0;owned%s",Boat%s2J\r\n' "$esc" "$bel" "$csi" > "$WORK/${esc}[31mENTRIES.csv"
mkdir "$WORK/${esc}[1m"
while IFS='|' read -r mode first second said; do
    "$HALVEX" $mode ${first:+"$first"} ${second:+"$second"} > "$WORK/out" 2> "$WORK/err" < /dev/null
    status=$?
    ((status == 1)) || fail "$mode $said: status $status, expected 1"
    ! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]\|\xc2[\x80-\x9f]' "$WORK/err" ||
        fail "$mode $said: a control character on standard error: $(od -c "$WORK/err" | head -3)"
    grep -qF -- "$said" "$WORK/err" || fail "$mode: '$said' not in '$(cat -v "$WORK/err")'"
done <<CASES
--csv|$WORK/${esc}[2JGONE.HVX||halvex: $WORK/?[2JGONE.HVX: File not found
--table|$WORK/${esc}[1m/${bel}RACE.HVX||halvex: $WORK/?[1m/?RACE.HVX: File not found
--entries|$WORK/${esc}[31mENTRIES.csv|$WORK/NEW${esc}[5m.HVX|halvex: $WORK/?[31mENTRIES.csv: line 1: the first line names no Helm column
--entries|$WORK/${esc}[31mENTRIES.csv|$WORK/NEW${esc}[5m.HVX|"T?]0;owned?", "Boat?2J")
--entries|$WORK/${esc}[31mENTRIES.csv|$WORK/NEW${esc}[5m.HVX|halvex: $WORK/NEW?[5m.HVX: not written: $WORK/?[31mENTRIES.csv has
--classes|$WORK/${esc}[1m/LIST${csi}0m.tsv||halvex: $WORK/?[1m/LIST?0m.tsv: File not found
--series|$WORK/${esc}[2JGONE.HVX||halvex: $WORK/?[2JGONE.HVX: File not found
--series|--format|x${esc}[5m|halvex: --series: --format takes text, csv or html, not 'x?[5m'
CASES

# The sound library is loaded only for the audio way: not by a run that
# scores a file or shows the version, nor on the terminal with another
# way; on the terminal with the audio way it is (HALVEX_SOUND=audio here,
# with ALSA's default device a recorder), which shows the check can see
# it. The terminal library is loaded on the terminal with every way.
race=$(realpath "$(dirname "$0")/../files/fixtures/spring.hvx")
for mode in --csv --html --results --table --page --version; do
    rm -f "$WORK"/loader.*
    LD_DEBUG=files LD_DEBUG_OUTPUT="$WORK/loader" "$HALVEX" $mode "$race" > /dev/null 2> "$WORK/err"
    status=$?
    ((status == 0)) || fail "$mode: status $status, $(cat "$WORK/err")"
    compgen -G "$WORK/loader.*" > /dev/null || fail "$mode: the loader said nothing of what it loaded"
    ! grep -qs libasound "$WORK"/loader.* || fail "$mode loaded the sound library: $(grep -h 'file=libasound' "$WORK"/loader.* | head -1)"
done
maps_of_halvex() { cat "/proc/$(halvex_pid)/maps"; }
for way in audio bell off; do
    HALVEX_ENV="HALVEX_SOUND=$way" start_halvex
    wait_for_main_menu
    maps=$(maps_of_halvex)
    [[ -n $maps ]] || fail "--sound=$way: no memory map of the running program"
    [[ $maps == *libncursesw.so* ]] || fail "--sound=$way: the terminal library was not loaded"
    if [[ $way == audio ]]; then
        [[ $maps == *libasound.so* ]] || fail "--sound=audio: the sound library was not loaded"
    else
        [[ $maps != *libasound.so* ]] || fail "--sound=$way: the sound library was loaded"
    fi
done

# Without a usable sound library (here a damaged file the loader finds
# first) the audio way says why, plainly: --help beside the way auto takes
# instead, and the program on the terminal, which runs with the audio way
# silent, once the terminal is back.
mkdir "$WORK/damaged"
head -c 4096 /dev/zero | tr '\0' x > "$WORK/damaged/libasound.so.2"
trouble="the audio way gives no sound: $WORK/damaged/libasound.so.2: invalid ELF header"
LD_LIBRARY_PATH="$WORK/damaged" "$HALVEX" --help > "$WORK/out" 2>&1 < /dev/null
auto=$(grep "^On this terminal, --sound=auto uses: " "$WORK/out")
[[ -n $auto && $auto != *audio ]] || fail "--help without the sound library: '$auto'"
grep -qxF "($trouble)" "$WORK/out" || fail "--help does not say why the audio way gives no sound"
HALVEX_ENV="LD_LIBRARY_PATH=$WORK/damaged HALVEX_SOUND=audio" start_halvex
wait_for_main_menu
keys Escape
wait_for row_contains 12 "│Confirm Quit│" || fail "without the sound library: Escape did not ask to confirm Quit"
keys Enter
expect_clean_end 0 "without the sound library"
[[ $(cat "$WORK/stderr") == "halvex: $trouble" ]] ||
    fail "without the sound library: standard error '$(cat "$WORK/stderr")'"

expect_refusal() {
    local term=$1 words=$2
    HALVEX_TERM=$term HALVEX_ENV=${3:-} start_halvex
    expect_clean_end 1 "TERM=$term"
    [[ $(wc -l < "$WORK/stderr") == 1 ]] || fail "TERM=$term: not one line: '$(cat "$WORK/stderr")'"
    [[ $(cat "$WORK/stderr") == "halvex: "*"$words"* ]] || fail "TERM=$term: message '$(cat "$WORK/stderr")'"
    [[ -z $(screen_text | tr -d '[:space:]') ]] || fail "TERM=$term: something was drawn"
}
expect_refusal nonexistent "unknown terminal type 'nonexistent'"
expect_refusal dumb "cannot place the cursor"
expect_refusal - "TERM is not set"
finish
