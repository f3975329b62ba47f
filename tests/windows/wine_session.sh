# Shared by the Windows end-to-end tests that need no terminal: a folder of
# the test's own, with Wine's prefix in it, and the count of failures.
# Source it after the test has checked its arguments.

WORK=$(mktemp -d)
trap 'WINEPREFIX=$WORK/wine wineserver -k 2> /dev/null; rm -rf "$WORK"' EXIT
# UTF-8, in which Wine gives every Windows name a name on the disk.
export WINEPREFIX=$WORK/wine WINEDEBUG=-all LC_ALL=C.UTF-8

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Ends the test: status 1 after any failure, else the line given.
finish() {
    if ((failures > 0)); then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "$1"
    exit 0
}
