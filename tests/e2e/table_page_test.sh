# The real binary's --table read by Python's csv module, as a series program
# would read it, and its --page checked by tidy and laid out by headless
# Chromium at a phone's width and a desktop's: no sideways scrolling, and
# every boat of the result list in the table. A race of 200 boats with
# every name as wide as it can be is laid out too, at the widths on both
# sides of the point where the table turns into cards. --help tells of
# both modes, and their refusals keep the command line's exit statuses.
source "$(dirname "$0")/tmux_session.sh"

tree=$(realpath "$(dirname "$0")/../..")
race=$tree/tests/results/fixtures/harbour.hvx
measure=$tree/tests/support/page_in_chromium.sh

"$HALVEX" --table "$race" > "$WORK/table.csv" 2> "$WORK/err"
status=$?
((status == 0)) && [[ ! -s $WORK/err ]] || fail "--table: status $status, said '$(cat "$WORK/err")'"
python3 - "$WORK/table.csv" > "$WORK/csv-problems" 2>&1 <<'EOF' || fail "--table as Python reads it: $(cat "$WORK/csv-problems")"
import csv, re, sys

header = ["Rank", "Helm", "Crew", "SailNo", "Class", "PN", "Laps", "Finish", "Elapsed", "Corrected", "Code"]
with open(sys.argv[1], newline="", encoding="utf-8", errors="strict") as table:
    reader = csv.DictReader(table)
    boats = list(reader)
problems = []
if reader.fieldnames != header:
    problems.append("header %r" % reader.fieldnames)
for boat in boats:
    # A line with more values than the header puts them under None, one with
    # fewer leaves None values.
    if None in boat or None in boat.values():
        problems.append("not eleven values: %r" % boat)
    for name in ("Finish", "Elapsed", "Corrected"):
        if not re.fullmatch(r"(\d+:[0-5]\d:[0-5]\d)?", boat.get(name) or ""):
            problems.append("%s is not h:mm:ss: %r" % (name, boat))
expected = [
    ("1", "Bob Jones", "", "0:50:00", ""),
    ("1", "'=1+1", "Al Grey", "0:50:00", ""),
    ("3", "Ann Smith", "Zoë Smith", "0:55:00", ""),
    ("", 'Smith, "Jo"', "Eve White", "", "DNF"),
    ("", "Cy Nopn", "", "", ""),
    ("", "Early Bird", "Al Early", "", ""),
    ("", "Dee Late", "", "", ""),
]
found = [tuple(boat.get(name) for name in ("Rank", "Helm", "Crew", "Corrected", "Code")) for boat in boats]
if found != expected:
    problems.append("boats %r" % found)
print("; ".join(problems))
sys.exit(1 if problems else 0)
EOF

# Every field as wide as the race file holds it, laps that differ, and a
# result code now and then.
{
    printf 'HVX RESULTS FILE (v1.3)\r\n4 9\r\n%s\r\n%s\r\n%s\r\n 39600 \r\n' \
        "$(printf 'W%.0s' {1..60})" "$(printf 'W%.0s' {1..40})" "$(printf 'W%.0s' {1..40})"
    wide=$(printf 'W%.0s' {1..20})
    for ((boat = 0; boat < 200; boat++)); do
        code="   "
        ((boat % 50 == 7)) && code="DNF"
        printf '%s\r\n%s\r\n%s\r\n%s\r\n %d \r\n %d \r\n 0 \r\n %d \r\n%s\r\n' \
            "$wide" "$wide" "${wide:0:10}" "$wide" $((600 + boat)) $((60000 + 7 * boat)) $((1 + boat % 9)) "$code"
    done
} > "$WORK/WIDE.HVX"

# page, widths, the boats its table lists
for run in "harbour:375 1024:5" "WIDE:375 641 1024:200"; do
    IFS=: read -r name widths boats <<< "$run"
    file=$race
    [[ $name == WIDE ]] && file=$WORK/WIDE.HVX
    "$HALVEX" --page "$file" > "$WORK/$name.htm" 2> "$WORK/err"
    status=$?
    ((status == 0)) && [[ ! -s $WORK/err ]] || fail "--page $name: status $status, said '$(cat "$WORK/err")'"
    tidy -q -e "$WORK/$name.htm" > "$WORK/tidy" 2>&1
    status=$?
    ((status == 0)) && [[ ! -s $WORK/tidy ]] || fail "tidy on the $name page: status $status: $(cat "$WORK/tidy")"
    for width in $widths; do
        if ! read -r scroll window rows rightmost < <("$measure" "$WORK/$name.htm" "$width" 2> "$WORK/measure"); then
            fail "$name page at $width: not measured: $(cat "$WORK/measure")"
            continue
        fi
        ((window == width)) || fail "$name page at $width: a window $window wide"
        ((scroll <= window && rightmost <= window)) ||
            fail "$name page at $width: scrolls sideways (scroll width $scroll, reaches $rightmost)"
        ((rows == boats)) || fail "$name page at $width: $rows boats shown, expected $boats"
    done
done

"$HALVEX" --help > "$WORK/help"
for words in "--table | --page RACE.HVX" "  --table RACE.HVX" "  --page RACE.HVX"; do
    grep -qF -- "$words" "$WORK/help" || fail "--help does not mention '$words'"
done

printf 'HVX RESULTS FILE (v1.3)\r\n4 9\r\nEmpty\r\n\r\n\r\n 39600 \r\n' > "$WORK/EMPTY.HVX"
printf 'hvx results file\r\n' > "$WORK/FOREIGN.HVX"
for mode in --table --page; do
    for refusal in "MISSING.HVX:1:File not found This file does not exist." \
        "FOREIGN.HVX:1:Invalid File This is not a results file" \
        "EMPTY.HVX:2:There is not enough information to calculate the results."; do
        IFS=: read -r file expected said <<< "$refusal"
        "$HALVEX" $mode "$WORK/$file" > "$WORK/out" 2> "$WORK/err"
        status=$?
        ((status == expected)) || fail "$mode $file: status $status, expected $expected"
        [[ $(cat "$WORK/err") == "halvex: $WORK/$file: $said" ]] || fail "$mode $file: said '$(cat "$WORK/err")'"
        [[ ! -s $WORK/out ]] || fail "$mode $file: wrote to standard output"
    done
done
finish
