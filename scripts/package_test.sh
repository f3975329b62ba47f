#!/usr/bin/env bash
# Builds the Debian package from build/, unpacks it into a temporary root
# and checks that what a club installs works: lintian finds no error or
# warning in it; the package's name and dependencies, each named once; the
# licence and changelog; a hardened, stripped program; the manual page; and
# the program run from there. PACKAGE_TEST_SKIP_CSV=1 leaves out the --csv
# run.
set -uo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

bash scripts/setup.sh --tests || { echo "setup failed"; exit 1; }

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
check "depends on the C++ runtime" depends_on libstdc++6
check "depends on GCC's runtime" depends_on libgcc-s1
check "depends on ncurses" depends_on libncursesw6
check "depends on ncurses' terminfo library" depends_on libtinfo6
check "does not depend on ALSA, which is optional" sh -c "! dpkg-deb -f '$package' Depends | grep -qw libasound2"

# Every package named in Depends, alternatives included, once a line.
depends_names() { field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (:].*//' | grep .; }
named_once() {
  local twice
  twice=$(depends_names | sort | uniq -d | tr '\n' ' ')
  [ -z "$twice" ] || { echo "  named twice in Depends: $twice"; return 1; }
}
check "Depends names each package once" named_once
versioned() { field Depends | tr ',' '\n' | sed 's/^ *//' | grep -q "^$1 (>= "; }
for library in libc6 libstdc++6 libgcc-s1 libncursesw6 libtinfo6; do
  check "Depends gives $library a version" versioned "$library"
done

# Lintian, as Debian checks its own packages: errors and warnings fail,
# the notes it still has are shown.
lintian --display-info --pedantic --show-overrides "$package" >"$work/lintian.out" 2>"$work/lintian.err"
lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.err" | sed 's/^/  lintian: /'
grep -E '^[EW]: ' "$work/lintian.out" | sed 's/^/  /'
grep -E '^[^EW]: ' "$work/lintian.out" | sed 's/^/  lintian note: /'
check "lintian exits 0 (status $lintian_status)" test "$lintian_status" -eq 0
check "lintian finds no error and no warning" sh -c "! grep -qE '^[EW]: ' '$work/lintian.out'"
check "recommends the CUPS client" sh -c "dpkg-deb -f '$package' Recommends | grep -qw cups-client"
check "recommends ALSA's library" sh -c "dpkg-deb -f '$package' Recommends | grep -q 'libasound2 (>= '"

dpkg-deb -x "$package" "$root"
manual=$root/usr/share/man/man1/halvex.1.gz
program=$root/usr/bin/halvex
check "manual page in usr/share/man/man1" test -f "$manual"
check "manual page renders without warnings" \
  sh -c "zcat '$manual' | groff -man -Tutf8 -ww -z 2>&1 | (! grep -q .)"
check "man finds its title" sh -c "MANWIDTH=80 man -l '$manual' 2>/dev/null | grep -q 'halvex - run and score'"
check "program in usr/bin" test -x "$program"

# Debian's hardening and stripping, read from the program as shipped.
# (Each reads readelf's whole answer first: grep -q would leave the rest
# unread, and the broken pipe would fail the pipeline.)
elf() { readelf -W "$@" "$program" 2>/dev/null; }
pie() { [[ $(elf -h) =~ Type:\ +DYN ]]; }
relro() { [[ $(elf -l) == *GNU_RELRO* ]]; }
bind_now() { elf -d >"$work/dynamic"; grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' "$work/dynamic"; }
stack_protector() { elf --dyn-syms >"$work/symbols"; grep -q ' __stack_chk_fail@' "$work/symbols"; }
fortified() { elf --dyn-syms >"$work/symbols"; grep -v __stack_chk_fail "$work/symbols" | grep -E ' __[a-z0-9_]+_chk@' >/dev/null; }
no_section() { elf -S >"$work/sections"; ! grep -qE " $1 " "$work/sections"; }
check "program is position-independent" pie
check "program's relocations are read-only (RELRO)" relro
check "program binds its symbols at start (BIND_NOW)" bind_now
check "program has the stack protector" stack_protector
check "program calls the checked string and memory functions" fortified
check "program is stripped" no_section '\.symtab'
check "program has no .comment section" no_section '\.comment'
check "program has no .note section" no_section '\.note'
# The libraries dpkg-shlibdeps reads Depends from, linked the ordinary way.
needs() { elf -d >"$work/dynamic"; [[ $(grep NEEDED "$work/dynamic") == *"[$1]"* ]]; }
for library in libstdc++.so.6 libgcc_s.so.1 libncursesw.so.6 libtinfo.so.6; do
  check "program is linked with $library" needs "$library"
done

# The licence and the changelog, where Debian looks for them.
doc=$root/usr/share/doc/halvex
copyright=$doc/copyright
check "copyright in usr/share/doc/halvex" test -f "$copyright"
check "copyright in Debian's machine-readable form" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
check "copyright covers every file" grep -qx 'Files: \*' "$copyright"
check "copyright names the holder and year of LICENSE" \
  grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' LICENSE)" "$copyright"
check "LICENSE is the MIT licence of the Halvex maintainers" \
  sh -c "head -1 LICENSE | grep -qx 'MIT License' && grep -qx 'Copyright (c) 2026 Halvex maintainers' LICENSE"
# The Expat text in the copyright file, its lines unindented and its "."
# lines blank again, is LICENSE's from "Permission" on.
expat_text() { sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//'; }
licence_text() { sed -n '/^Permission /,$p' LICENSE; }
same_licence() { [ -n "$(licence_text)" ] && cmp -s <(expat_text) <(licence_text); }
check "copyright holds LICENSE's text as the Expat licence" same_licence
changelog=$doc/changelog.Debian.gz
check "changelog.Debian.gz in usr/share/doc/halvex" test -f "$changelog"
check "changelog.Debian.gz is packaging/changelog.Debian" cmp -s <(zcat "$changelog") packaging/changelog.Debian
# gzip -9n: no file name or time in the header (the same bytes every
# build), and the best compression.
gzip_9n() {
  local header
  [ -f "$1" ] || return 1
  read -r -a header < <(od -An -tu1 -N10 -w10 "$1")
  [ "${#header[@]}" -eq 10 ] && [ "${header[0]}" = 31 ] && [ "${header[1]}" = 139 ] && [ $((header[3] & 8)) = 0 ] &&
    [ "${header[4]}${header[5]}${header[6]}${header[7]}" = 0000 ] && [ "${header[8]}" = 2 ]
}
check "changelog.Debian.gz made by gzip -9n" gzip_9n "$changelog"
check "manual page made by gzip -9n" gzip_9n "$manual"
dpkg-parsechangelog -l packaging/changelog.Debian -S Version >"$work/changelog.version" 2>"$work/changelog.err"
sed 's/^/  /' "$work/changelog.err"
check "changelog's newest entry is 1.14a-1" grep -qx 1.14a-1 "$work/changelog.version"
check "changelog reads without a warning" test ! -s "$work/changelog.err"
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
