# halvex --series on a five-race Wednesday series (tests/series/fixtures):
# the table as a member reads it, the CSV as a spreadsheet reads it back,
# the page as a phone shows it, and the refusals: a race file that cannot
# be read, a race with nothing to score, a series with none, one boat
# entered twice in a race. Nothing is written to standard output unless
# every race was read.
source "$(dirname "$0")/tmux_session.sh"

FIXTURES=$(realpath "$(dirname "$0")/../series/fixtures")
RACES=("$FIXTURES"/R{1..5}.HVX)
VERSION=$("$HALVEX" --version)

# Runs the series with the given words; its output in $WORK/out and
# $WORK/err, its exit status in $status.
series() {
    "$HALVEX" --series "$@" > "$WORK/out" 2> "$WORK/err" < /dev/null
    status=$?
}

# --- The table, on a terminal as from a pipe: no terminal is started.
HALVEX_START_DIR=$FIXTURES start_halvex --series R1.HVX R2.HVX R3.HVX R4.HVX R5.HVX
wait_for program_ended || fail "text: the program did not end on a terminal"
screen_has "Series standings: 5 races, 6 boats, 1 discard" || fail "text: the standings are not on the terminal"
expect_clean_end 0 "--series on a terminal"

series "${RACES[@]}"
((status == 0)) || fail "text: status $status, error '$(cat "$WORK/err")'"
[[ ! -s $WORK/err ]] || fail "text: wrote to standard error: '$(cat "$WORK/err")'"
diff -u "$FIXTURES/standings.txt" "$WORK/out" > "$WORK/diff" || fail "text: not as expected:
$(cat "$WORK/diff")"

# --- The CSV, read back as a spreadsheet program would.
series --format csv "${RACES[@]}"
((status == 0)) || fail "csv: status $status, error '$(cat "$WORK/err")'"
python3 - "$WORK/out" > "$WORK/csv-check" 2>&1 <<'EOF' || fail "csv: $(cat "$WORK/csv-check")"
import csv, sys
raw = open(sys.argv[1], "rb").read()
assert raw.count(b"\r\n") == 7 and raw.count(b"\n") == 7, "every line should end in CRLF"
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline=""), strict=True))
expected = [
    ["Rank", "SailNo", "Helm", "Crew", "Class", "R1", "R2", "R3", "R4", "R5", "Total", "Nett"],
    ["1", "101", "Ann Smith", "New Crew", "Laser", "1", "1.3 OOD", "1", "(2)", "1", "6.3", "4.3"],
    ["2", "202", "Bob Jones", "Kit Jones", "Laser", "2.5", "1", "(3)", "1", "2", "9.5", "6.5"],
    ["3", "303", "Zo\u00eb Ward", "", "Topper", "2.5", "2", "2", "(7 DSQ)", "3", "16.5", "9.5"],
    ["4", "", "Cath Lee", 'Dan, "Dee" Lee', "Mirror", "4", "3", "(7 DNS)", "3", "4", "21", "14"],
    ["5", "505", "Eve White", "'=1+1", "Solo", "(7 DNF)", "4", "4", "7 DNC", "5", "27", "20"],
    ["6", "606", "Frank Longname-Smith", "", "Laser", "(7 DNC)", "5", "5", "4", "6", "27", "20"],
]
for got, want in zip(rows, expected):
    assert got == want, f"read {got}, expected {want}"
assert len(rows) == len(expected), f"{len(rows)} rows"
EOF

# The club's own discards: none at all, or two from five races.
nett_column() { python3 -c 'import csv,sys; print(" ".join(r[-1] for r in list(csv.reader(open(sys.argv[1], newline="")))[1:]))' "$WORK/out"; }
series --discards 0 --format=csv "${RACES[@]}"
[[ $status == 0 && $(nett_column) == "6.3 9.5 16.5 21 27 27" ]] || fail "--discards 0: status $status, netts $(nett_column)"
series --discards=4:1,5:2 --format csv "${RACES[@]}"
[[ $status == 0 && $(nett_column) == "3 4 6.5 10 13 14" ]] || fail "--discards 4:1,5:2: status $status, netts $(nett_column)"

# --- The page: valid, self-contained, and no wider than a phone.
check_page() {
    local what=$1
    [[ $(head -c 15 "$WORK/out") == "<!DOCTYPE html>" ]] || fail "$what: does not begin with the doctype"
    grep -q '<meta charset="utf-8">' "$WORK/out" || fail "$what: no UTF-8 character set"
    grep -q '<meta name="viewport" content="width=device-width' "$WORK/out" || fail "$what: no viewport for phones"
    grep -q "<style>" "$WORK/out" || fail "$what: no stylesheet of its own"
    ! grep -Eiq '<script|src=|href=|url\(|@import' "$WORK/out" || fail "$what: runs a script or fetches something"
    grep -q "<footer>.*$VERSION</footer>" "$WORK/out" || fail "$what: no footer with '$VERSION'"
    cp "$WORK/out" "$WORK/page.html"
    tidy -q -e "$WORK/page.html" > "$WORK/tidy" 2>&1
    [[ $? == 0 && ! -s $WORK/tidy ]] || fail "$what: tidy finds: $(cat "$WORK/tidy")"
    local scroll window rows rightmost
    read -r scroll window rows rightmost < <(timeout 60 "$FIXTURES/../../support/page_in_chromium.sh" "$WORK/page.html" 375 2> "$WORK/measure") ||
        fail "$what: not measured in Chromium: $(cat "$WORK/measure")"
    ((scroll <= window && rightmost <= window)) ||
        fail "$what: lays out $scroll pixels wide (right edge $rightmost) in a $window-pixel phone window"
    local boats
    boats=$(grep -c "^<tr><td" "$WORK/page.html")
    ((rows == boats)) || fail "$what: the browser shows $rows boats of $boats"
}
command -v chromium > /dev/null || fail "chromium is needed to show the page at a phone's width"
series --format html "${RACES[@]}"
((status == 0)) || fail "html: status $status, error '$(cat "$WORK/err")'"
check_page "html"
grep -q "Zoë Ward" "$WORK/out" || fail "html: the helm beyond ASCII is not in UTF-8"
grep -q "R1 Wednesday &amp; &lt;Evening&gt; 1, 3 June 2026" "$WORK/out" || fail "html: the first race's name and date"
# Fifteen races: the columns would never fit a phone side by side.
series --format html "${RACES[@]}" "${RACES[@]}" "${RACES[@]}"
((status == 0)) || fail "html, 15 races: status $status"
check_page "html, 15 races"

# --- Refusals: the file named, nothing written.
expect_refusal() {
    local what=$1 want_status=$2 words=$3
    ((status == want_status)) || fail "$what: status $status, expected $want_status"
    [[ $(cat "$WORK/err") == "halvex: "*"$words"* ]] || fail "$what: message '$(cat "$WORK/err")'"
    [[ ! -s $WORK/out ]] || fail "$what: wrote to standard output"
}
series "${RACES[0]}" "$WORK/MISSING.HVX" "${RACES[1]}"
expect_refusal "a missing race file" 1 "$WORK/MISSING.HVX: File not found"
printf 'Not a race\r\n' > "$WORK/NOTES.HVX"
series --format html "${RACES[@]}" "$WORK/NOTES.HVX"
expect_refusal "a file that is no race file" 1 "$WORK/NOTES.HVX: Invalid File"

# A race with nothing to score is left out, and said so; with no other, the
# series has nothing to score.
{ head -n 6 "${RACES[0]}"; printf 'Gale\r\n\r\nG1\r\nLaser\r\n 1000 \r\n 0 \r\n 0 \r\n 1 \r\n   \r\n'; } > "$WORK/BLOWN.HVX"
series --format csv "$WORK/BLOWN.HVX" "${RACES[@]:0:3}"
((status == 0)) || fail "a race with nothing to score: status $status"
[[ $(cat "$WORK/err") == "halvex: $WORK/BLOWN.HVX: There is not enough information"*"leaves the race out." ]] ||
    fail "a race with nothing to score: message '$(cat "$WORK/err")'"
[[ $(head -n 1 "$WORK/out") == $'Rank,SailNo,Helm,Crew,Class,R1,R2,R3,Total,Nett\r' ]] ||
    fail "a race with nothing to score: heading '$(head -n 1 "$WORK/out")'"
! grep -q "G1" "$WORK/out" || fail "a race with nothing to score: its boat is in the standings"
series "$WORK/BLOWN.HVX" "$WORK/BLOWN.HVX"
((status == 2)) || fail "a series with nothing to score: status $status, expected 2"
[[ $(tail -n 1 "$WORK/err") == "halvex: --series: no race of the series has anything to score." ]] ||
    fail "a series with nothing to score: message '$(cat "$WORK/err")'"
[[ ! -s $WORK/out ]] || fail "a series with nothing to score: wrote to standard output"

# Two entries of one race that the series would take for one boat.
{ cat "${RACES[4]}"; printf 'Bob Jones\r\n\r\n2 02\r\nlaser\r\n 1000 \r\n 43000 \r\n 0 \r\n 1 \r\n   \r\n'; } > "$WORK/TWICE.HVX"
series "${RACES[@]:0:4}" "$WORK/TWICE.HVX"
expect_refusal "one boat twice" 1 "$WORK/TWICE.HVX: 202 Laser (Bob Jones) and 2 02 laser (Bob Jones) are one boat"
finish
