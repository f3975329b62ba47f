# halvex --classes, the real binary: the list kept in data/ gives the table
# the build ships beside the program; a club's CSV list (a header, notes, a
# name in small letters) gives handicap.dat in the directory it is run in,
# which the program started there shows in Edit Handicaps; a list with a bad
# row, and one that is not there, leave that handicap.dat as it was, with
# status 1 and the reason on standard error.
# Usage: classes_test.sh path/to/halvex
set -u
source "$(dirname "$0")/tmux_session.sh"

shipped=$(dirname "$HALVEX")/handicap.dat
source_list=$(realpath "$(dirname "$0")/../../data/rya-pn-2026.tsv")
club=$WORK/club
mkdir "$club"

# Runs --classes in the club's directory: status in $status, the output
# streams in $WORK/out and $WORK/err.
classes() {
    (cd "$club" && "$HALVEX" --classes "$@") > "$WORK/out" 2> "$WORK/err" < /dev/null
    status=$?
}

classes "$source_list"
((status == 0)) || fail "the shipped list: status $status ($(cat "$WORK/err"))"
[[ ! -s $WORK/err && ! -s $WORK/out ]] || fail "the shipped list: said '$(cat "$WORK/out" "$WORK/err")'"
cmp -s "$club/handicap.dat" "$shipped" || fail "the table made from the shipped list is not the shipped table"

printf '%s\r\n' "# Our club's numbers for next season" "Class,Crew,PN" "laser,1,1100" "Wayfarer,2,1102" \
    "# multihulls" "Dart 18,2,795" > "$club/pn2027.csv"
classes pn2027.csv
((status == 0)) || fail "the club's list: status $status ($(cat "$WORK/err"))"
[[ ! -s $WORK/err ]] || fail "the club's list: said '$(cat "$WORK/err")'"
[[ $(head -c 58 "$club/handicap.dat") == $'DART 18             \r\n 795 \r\nLASER               \r\n 1100 \r' ]] ||
    fail "the club's table begins '$(head -c 58 "$club/handicap.dat" | od -c | head -3)'"
[[ $(wc -l < "$club/handicap.dat") -eq 400 ]] || fail "the club's table has not 400 lines"
cp "$club/handicap.dat" "$WORK/made.dat"

# The program started in the club's directory reads the table made there.
HALVEX_START_DIR=$club
start_halvex || { fail "tmux did not start"; finish; }
wait_for_main_menu
keys Down Down Down Down Down Down Enter
wait_or_stop "options menu" screen_has "Edit Handicaps"
keys Down Enter
wait_or_stop "handicap editor" row_contains 10 "Record:   1"
row_contains 12 "Class     : DART 18" || fail "the first class of the made table"
row_contains 13 "Handicap #: 795" || fail "the first number of the made table"
keys F2
wait_or_stop "the second class" row_contains 10 "Record:   2"
row_contains 12 "Class     : LASER" || fail "the second class of the made table"
keys F4
wait_or_stop "options menu again" screen_has "Edit Handicaps"
cmp -s "$club/handicap.dat" "$WORK/made.dat" || fail "leaving the table unchanged rewrote it"

printf '%s\n' "Class,PN" "Laser,1100" "Finn,1049.5" "Solo,1900" > "$club/bad.csv"
classes bad.csv
((status == 1)) || fail "a list with bad rows: status $status, expected 1"
expected="halvex: bad.csv: line 3: \"1049.5\" is not a number
halvex: bad.csv: line 4: 1900 is outside 600 to 1800
halvex: bad.csv: handicap.dat is not written"
[[ $(cat "$WORK/err") == "$expected" ]] || fail "a list with bad rows: said '$(cat "$WORK/err")'"
cmp -s "$club/handicap.dat" "$WORK/made.dat" || fail "a refused list changed handicap.dat"

classes missing.tsv
((status == 1)) || fail "a missing list: status $status, expected 1"
[[ $(cat "$WORK/err") == "halvex: missing.tsv: File not found This file does not exist." ]] ||
    fail "a missing list: said '$(cat "$WORK/err")'"
cmp -s "$club/handicap.dat" "$WORK/made.dat" || fail "a missing list changed handicap.dat"
finish
