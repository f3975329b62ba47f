# The command-line modes of the Windows program, run under Wine, write the
# same bytes to standard output and standard error, with the same exit
# status, as the Linux program's: every mode on the test races, a series
# with and without fleets, and the refusals.
# Usage: outputs_test.sh path/to/halvex path/to/halvex.exe
set -u
if [[ $# -ne 2 || ! -x $1 || ! -f $2 ]]; then
    echo "usage: $0 path/to/halvex path/to/halvex.exe" >&2
    exit 2
fi
linux=$(realpath "$1")
windows=$(realpath "$2")
tree=$(realpath "$(dirname "$0")/../..")
source "$(dirname "$0")/wine_session.sh"

# Runs both programs with the same words, in the same folder, and compares
# what each wrote and how each ended.
same() {
    (cd "$WORK/run" && "$linux" "$@" > "$WORK/linux.out" 2> "$WORK/linux.err")
    echo $? > "$WORK/linux.status"
    (cd "$WORK/run" && wine "$windows" "$@" > "$WORK/windows.out" 2> "$WORK/windows.err")
    echo $? > "$WORK/windows.status"
    local what
    for what in out err status; do
        cmp -s "$WORK/linux.$what" "$WORK/windows.$what" ||
            fail "$*: the $what differs: $(diff <(od -c "$WORK/linux.$what") <(od -c "$WORK/windows.$what") | head -6)"
    done
}

mkdir -p "$WORK/run"
races=("$tree/tests/files/fixtures/spring.hvx" "$tree/tests/files/fixtures/raceday.hvx"
    "$tree/tests/files/fixtures/old_seven_line.hvx" "$tree/tests/results/fixtures/harbour.hvx"
    "$tree/tests/package/race.HVX")
cp "${races[@]}" "$tree"/tests/series/fixtures/*.HVX "$tree/tests/files/fixtures/members.csv" "$WORK/run/"
# Wine's first start makes its prefix; nothing of it belongs to a mode.
wine "$windows" --version > /dev/null 2>&1 || fail "halvex.exe --version did not run under Wine"

for race in "${races[@]}"; do
    name=$(basename "$race")
    for mode in --csv --html --results --table --page; do
        same "$mode" "$name"
    done
done
same --version
same --series R1.HVX R2.HVX R3.HVX R4.HVX R5.HVX
same --series --format csv FLEETS1.HVX FLEETS2.HVX FLEETS3.HVX
same --series --format html --fleet Fast FLEETS1.HVX FLEETS2.HVX FLEETS3.HVX
# Refusals: a file that is not there, one that is not a race, a bad option.
same --csv MISSING.HVX
same --table members.csv
same --series --discards nonsense R1.HVX
same --frobnicate

finish "the Windows program's modes write what the Linux program's write"
