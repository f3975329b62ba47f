#!/usr/bin/env bash
# The program's layers stay what the layout says: curses and terminfo only
# behind the terminal backend, the platform knowing nothing of the program,
# and the race data and time values standing on the platform alone. The
# check runs on the program's sources, and on a small tree with one breach of
# each rule, which it must report.
set -u
cd "$(dirname "$0")/.."

# file:header for every include of the named kind ("<" or "\"") in the
# headers and sources under the given files and folders.
includes() {
    local open=$1 close=$1
    [[ $open == "<" ]] && close=">"
    shift
    grep -rHoE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*$open[^$close]*$close" "$@" 2>/dev/null |
        sed -E "s/:[^$open]*$open([^$close]*)$close\$/:\1/"
}

# Prints one line for every include that breaks a rule in the tree under $1.
breaches() {
    local src=$1 file header own
    while IFS=: read -r file header; do
        [[ ${file#"$src"/} == platform/terminal/* ]] && continue
        [[ $header =~ ^(n?cursesw?/.*|n?cursesw?\.h|term\.h|termcap\.h|terminfo\.h|term_entry\.h|unctrl\.h)$ ]] &&
            echo "${file#"$src"/} includes the terminal library's <$header>"
    done < <(includes "<" "$src")
    while IFS=: read -r file header; do
        [[ $header == platform/* ]] || echo "${file#"$src"/} (platform) includes \"$header\""
    done < <(includes '"' "$src/platform")
    while IFS=: read -r file header; do
        own=${file#"$src"/}
        own=${own%.*}.h
        [[ $header == platform/* || $header == "$own" ]] ||
            echo "${file#"$src"/} (race data, time values) includes \"$header\""
    done < <(includes '"' "$src"/core/race_data.* "$src"/core/time_values.*)
}

status=0
found=$(breaches src)
if [[ -n $found ]]; then
    echo "FAIL: the sources break the layers:"
    echo "$found"
    status=1
fi

# The check must see each kind of breach.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform/terminal" "$tree/core" "$tree/ui"
printf '#include <curses.h>\n' >"$tree/platform/terminal/ok.cpp"
printf '#include "platform/platform.h"\n#include "core/time_values.h"\n' >"$tree/core/time_values.cpp"
printf '#include "platform/platform.h"\n#include "ui/screen.h"\n' >"$tree/platform/console.cpp"
printf '#define NCURSES_WIDECHAR 1\n  #include <ncursesw/curses.h>\n#include "ui/menu.h"\n' >"$tree/ui/menu.cpp"
printf '#include "core/race_data.h"\n#include "ui/screen.h"\n' >"$tree/core/race_data.h"
expected='ui/menu.cpp includes the terminal library'"'"'s <ncursesw/curses.h>
platform/console.cpp (platform) includes "ui/screen.h"
core/race_data.h (race data, time values) includes "ui/screen.h"'
found=$(breaches "$tree" | sort)
if [[ $found != "$(sort <<<"$expected")" ]]; then
    echo "FAIL: the check itself, on a tree with one breach of each rule, reported:"
    echo "$found"
    status=1
fi
exit $status
