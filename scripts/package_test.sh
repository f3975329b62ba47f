#!/usr/bin/env bash
# Builds the Debian package from build/, unpacks it into a temporary root
# and checks that what a club installs works: the package's name and
# declared dependencies, the manual page, and the program run from there.
# PACKAGE_TEST_SKIP_CSV=1 leaves out the --csv run.
set -uo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

bash scripts/setup.sh || { echo "setup failed"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
export XDG_STATE_HOME=$work/state

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

arch=$(dpkg --print-architecture)
package=$work/out/halvex_1.14a-1_${arch}.deb
(cd build && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || cat "$work/cpack.log"
check "cpack makes $(basename "$package")" test -f "$package"
[ -f "$package" ] || finish

field() { dpkg-deb -f "$package" "$1"; }
depends_on() { field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1"; }
check "Package is halvex" test "$(field Package)" = halvex
check "Version is 1.14a-1" test "$(field Version)" = 1.14a-1
check "Section is set" test -n "$(field Section)"
check "Maintainer is set" test -n "$(field Maintainer)"
check "Description has a summary and a body" test "$(field Description | wc -l)" -gt 1
check "depends on ncurses" depends_on libncursesw6
check "depends on ALSA" depends_on libasound2
check "recommends the CUPS client" sh -c "dpkg-deb -f '$package' Recommends | grep -qw cups-client"

dpkg-deb -x "$package" "$root"
manual=$root/usr/share/man/man1/halvex.1.gz
program=$root/usr/bin/halvex
check "manual page in usr/share/man/man1" test -f "$manual"
check "manual page renders without warnings" \
  sh -c "zcat '$manual' | groff -man -Tutf8 -ww -z 2>&1 | (! grep -q .)"
check "man finds its title" sh -c "MANWIDTH=80 man -l '$manual' 2>/dev/null | grep -q 'halvex - run and score'"
check "program in usr/bin" test -x "$program"
check "shipped class table in usr/share/halvex" test -s "$root/usr/share/halvex/handicap.dat"

timeout 30 "$program" --version >"$work/version.out" 2>"$work/version.err"
status=$?
check "--version exits 0" test "$status" -eq 0
check "--version names the version" grep -qx "halvex 1.14a" "$work/version.out"

if [ "${PACKAGE_TEST_SKIP_CSV:-0}" = 1 ]; then
  echo "skipped: --csv (PACKAGE_TEST_SKIP_CSV=1)"
else
  timeout 30 "$program" --csv "$source_dir/tests/package/race.HVX" </dev/null >"$work/csv.out" 2>"$work/csv.err"
  status=$?
  [ -s "$work/csv.err" ] && sed 's/^/  stderr: /' "$work/csv.err"
  check "--csv exits 0" test "$status" -eq 0
  check "--csv writes the export" test -s "$work/csv.out"
  check "--csv writes one line per boat" test "$(grep -c . "$work/csv.out")" -eq 3
  for helm in "Anne Walker" "Tom Price" "Mark Ellis"; do
    check "--csv lists $helm" grep -q "$helm" "$work/csv.out"
  done
fi

finish
