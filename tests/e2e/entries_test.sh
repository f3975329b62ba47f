#!/usr/bin/env bash
# End to end: halvex --entries makes a race file of the boats in a club's
# spreadsheet export (byte order mark, CRLF, quoted commas, the club's own
# columns), with the PNs it leaves out from the class table; the real
# program loads it from the File menu with every boat in place, and after a
# result code and a save, --table gives the boats back. A file
# already at the name is kept byte for byte; a spreadsheet with problems
# lists each with its line and leaves no file at all, not even a temporary
# one; a spreadsheet without boats exits with 2.
# Usage: entries_test.sh path/to/halvex
set -u
source "$(dirname "$0")/tmux_session.sh"

fixtures=$(realpath "$(dirname "$0")/../files/fixtures")
shipped=$(dirname "$HALVEX")/handicap.dat
club=$WORK/club
mkdir "$club"
cd "$club" || exit 1
cp "$fixtures/members.csv" members.csv
printf 'LASER               \r\n 1100 \r\nLASER RADIAL        \r\n 1145 \r\n' > handicap.dat

# Runs the program with the words given; its status, and what it wrote in
# out and err.
entries() {
    "$HALVEX" "$@" > "$WORK/out" 2> "$WORK/err" < /dev/null
    status=$?
    [[ ! -s $WORK/out ]] || fail "$*: wrote to standard output: $(cat "$WORK/out")"
}
expect_err() {
    [[ $(cat "$WORK/err") == "$1" ]] || fail "$2: told '$(cat "$WORK/err")', expected '$1'"
}
expect_folder() {
    [[ $(ls -A "$club" | tr '\n' ' ') == "$1" ]] || fail "$2: the folder holds $(ls -A "$club" | tr '\n' ' ')"
}

entries --entries members.csv NEW.HVX
((status == 0)) || fail "--entries: status $status ($(cat "$WORK/err"))"
expect_err "halvex: members.csv: line 7: class Optimist is not in the class table; its PN is left empty
halvex: members.csv: line 10: class Topper is not in the class table; its PN is left empty" "--entries"
expect_folder "NEW.HVX handicap.dat members.csv " "after --entries"
[[ $(head -n 1 NEW.HVX) == $'HVX RESULTS FILE (v1.3)\r' ]] || fail "NEW.HVX is no race file: $(head -c 40 NEW.HVX)"

# The program loads it: every boat as the spreadsheet had it.
HALVEX_START_DIR=$club start_halvex || { fail "tmux did not start"; finish; }
wait_for_main_menu
keys Down Down Down Down Down Enter                  # 6 File Menu
wait_or_stop "File menu" screen_has "Load Race"
keys Enter                                           # 1 Load Race
wait_or_stop "file name dialog" screen_has "FILE NAME"
keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
type_text "NEW"
keys Enter
wait_for_main_menu
keys Up Up Up Enter                                  # 3 Edit Competitor Info
# One boat in the editor: its number, helm, crew, sail number, class and handicap.
expect_boat() {
    wait_or_stop "competitor $1" row_contains 7 "Competitor:   $1"
    expect_text 9 22 "Helm        : $2" "helm of competitor $1"
    expect_text 10 22 "Crew        : $3" "crew of competitor $1"
    expect_text 11 22 "Sail Number*: $4" "sail number of competitor $1"
    expect_text 12 22 "Class*      : $5" "class of competitor $1"
    expect_text 13 22 "Handicap*   : $6" "handicap of competitor $1"
    expect_text 15 22 "Finish Time : 00:00:00" "finish time of competitor $1"
}
expect_boat 1 "Smith, Jane         " "Tom Smith           " "GBR 4211  " "Laser               " "1100"
# She did not start: a result code, so that the race has something to score.
keys Down Down Down Down Down Down Down
wait_or_stop "cursor in Result Code" cursor_is "17 36 1"
type_text "dns"
keys F2
expect_boat 2 "Zoë Hart            " 'Ann "Nan" Lee       ' "1234      " "LASER RADIAL        " "1145"
keys F2
expect_boat 3 "Al Brown            " "                    " "42        " "Optimist            " "    "
keys F2
expect_boat 4 "=Rob Dee            " "                    " "7         " "mirror              " "1380"
keys F2
expect_boat 5 "Ümit Çelik          " "                    " "99        " "                    " "1100"
keys F2
expect_boat 6 "Sam Lee             " "                    " "8         " "Topper              " "    "
keys F2
expect_boat 7 "                    " "                    " "          " "                    " "    "
keys F4
wait_for_main_menu
keys Down Down Down Enter                            # 6 File Menu
wait_or_stop "File menu" screen_has "Save Race"
keys Down Enter                                      # 2 Save Race
wait_or_stop "file name dialog" screen_has "FILE NAME"
keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
type_text "NEW"
keys Enter
wait_or_stop "asked to overwrite" screen_has "Overwrite <Y/N>"
keys y
wait_for_main_menu
keys Escape
wait_or_stop "Quit menu" screen_has "Confirm Quit"
keys Enter
expect_clean_end 0 "quit after saving the new race file"

# And its table, as a spreadsheet reads it: the boats with a PN, as the
# spreadsheet gave them.
"$HALVEX" --table NEW.HVX > "$WORK/table.csv" 2> "$WORK/err"
status=$?
((status == 0)) || fail "--table of the new race file: status $status ($(cat "$WORK/err"))"
python3 - "$WORK/table.csv" > "$WORK/csv-problems" 2>&1 <<'EOF' || fail "--table of the new race file: $(cat "$WORK/csv-problems")"
import csv, sys

with open(sys.argv[1], newline="", encoding="utf-8", errors="strict") as table:
    boats = [tuple(boat[name] for name in ("Helm", "Crew", "SailNo", "Class", "PN", "Code"))
             for boat in csv.DictReader(table)]
expected = [
    ("Smith, Jane", "Tom Smith", "GBR 4211", "Laser", "1100", "DNS"),
    ("Zoë Hart", 'Ann "Nan" Lee', "1234", "LASER RADIAL", "1145", ""),
    ("'=Rob Dee", "", "7", "mirror", "1380", ""),
    ("Ümit Çelik", "", "99", "", "1100", ""),
]
if boats != expected:
    print("boats %r" % boats)
    sys.exit(1)
EOF

# A second time the name is taken: the file stays as it is.
cp NEW.HVX kept.HVX
printf 'Helm,Class\r\nNew Boat,Finn\r\n' > other.csv
entries --entries other.csv NEW.HVX
((status == 1)) || fail "--entries over NEW.HVX: status $status"
expect_err "halvex: NEW.HVX: already exists and is left as it is: name a new race file" "--entries over NEW.HVX"
cmp -s NEW.HVX kept.HVX || fail "NEW.HVX was changed"
rm kept.HVX other.csv

# Problems: each with its line, and nothing written.
printf 'Helm,Sail No,PN\r\nAnn,1,1100\r\nBjørn,2,\r\n"Smith, Jane",GBR 1234567,2000\r\n' > bad.csv
entries --entries bad.csv BAD.HVX
((status == 1)) || fail "--entries with problems: status $status"
expect_err 'halvex: bad.csv: line 3: the helm "Bjørn" holds "ø", which code page 437 lacks
halvex: bad.csv: line 4: the sail number "GBR 1234567" is 11 characters; the race file holds 10
halvex: bad.csv: line 4: the PN "2000" is outside 600 to 1800
halvex: BAD.HVX: not written: bad.csv has 3 problems' "--entries with problems"
expect_folder "NEW.HVX bad.csv handicap.dat members.csv " "after the refusal"
rm bad.csv

printf '\xef\xbb\xbfHelm,Class\r\n\r\n' > none.csv
entries --entries none.csv NONE.HVX
((status == 2)) || fail "--entries without boats: status $status"
expect_err "halvex: none.csv: holds no boats; NONE.HVX is not written" "--entries without boats"
[[ ! -e NONE.HVX ]] || fail "NONE.HVX was written"
rm none.csv

entries --entries members.csv
((status == 1)) || fail "--entries without a race file: status $status"
expect_err "halvex: --entries needs the spreadsheet to read and the race file to make, for example: halvex --entries ENTRIES.csv NEW.HVX" \
    "--entries without a race file"

# A table cut off after a class name: told, and the boats of that class
# get no PN, as those of a class the table lacks.
cp handicap.dat whole.dat
printf 'LASER               \r\n 1100 \r\nLASER RADIAL        \r\n' > handicap.dat
entries --entries members.csv CUT.HVX
((status == 0)) || fail "--entries with a cut-off table: status $status ($(cat "$WORK/err"))"
grep -qx "halvex: handicap.dat: Class table damaged The class table handicap.dat is damaged: it ends in the middle of a class. 2 classes were read, the last without its number." "$WORK/err" ||
    fail "--entries with a cut-off table told: $(cat "$WORK/err")"
mv whole.dat handicap.dat
rm CUT.HVX

# Without a table in the start folder, the one shipped with the program.
rm handicap.dat
laser=$(grep -A1 '^LASER  ' "$shipped" | sed -n '2s/ //gp' | tr -d '\r')
[[ -n $laser ]] || fail "no LASER in the shipped class table"
entries --entries members.csv SHIPPED.HVX
((status == 0)) || fail "--entries with the shipped table: status $status ($(cat "$WORK/err"))"
[[ $(sed -n '11p' SHIPPED.HVX | tr -d '\r ') == "$laser" ]] ||
    fail "the first boat's PN is $(sed -n '11p' SHIPPED.HVX), the shipped table's LASER $laser"

"$HALVEX" --help | grep -q -- "--entries ENTRIES.csv NEW.HVX" || fail "--help does not tell of --entries"
finish
