#!/usr/bin/env bash
# The program's floors stay what the layout says. Each folder of src/ may
# include only the folders the table below names for it: its own and those
# under it. The screens' folders stand side by side and never include one
# another; they meet only through the dispatch tables of program/, on top.
# Curses and terminfo stay behind the terminal backend; the system's own
# headers (POSIX, Linux, Windows) and any question of which system the
# program is built for stay in platform/; and no units (a header with its
# source) include each other, in a circle of any length.
# The check runs on the program's sources, and on a small tree with one
# breach of each rule, which it must report.
set -u
cd "$(dirname "$0")/.."

# folder: the folders its files may include, from the bottom up.
floors=(
    "platform: platform"
    "core: platform core"
    "ui: platform core ui"
    "errors: platform core ui errors"
    "entry: platform core ui errors entry"
    "results: platform core ui errors results"
    "files: platform core ui errors files"
    "timing: platform core ui errors timing"
    "series: platform core ui errors results files series"
    "program: platform core ui errors entry results files timing series program"
)

allowedFor() {
    local line
    for line in "${floors[@]}"; do
        [[ ${line%%:*} == "$1" ]] && { echo "${line#*: }"; return; }
    done
}

# file:header for every include of the named kind ("<" or "\"") in the
# headers and sources under the given folder.
includes() {
    local open=$1 close=$1
    [[ $open == "<" ]] && close=">"
    grep -rHoE --include='*.h' --include='*.cpp' --include='*.h.in' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*$open[^$close]*$close" "$2" 2>/dev/null |
        sed -E "s/:[^$open]*$open([^$close]*)$close\$/:\1/"
}

# A unit is a header with its source: the path without its extension.
unitOf() {
    local path=${1%.in}
    echo "${path%.*}"
}

# Prints one line for every include that breaks a rule in the tree under $1.
breaches() {
    local src=$1 file header own folder target allowed
    while IFS=: read -r file header; do
        [[ ${file#"$src"/} == platform/terminal/* ]] && continue
        [[ $header =~ ^(n?cursesw?/.*|n?cursesw?\.h|term\.h|termcap\.h|terminfo\.h|term_entry\.h|unctrl\.h)$ ]] &&
            echo "${file#"$src"/} includes the terminal library's <$header>"
    done < <(includes "<" "$src")

    local systemHeaders='^(unistd|fcntl|dirent|signal|poll|dlfcn|pthread|spawn|termios|strings|glob|malloc|pwd|'
    systemHeaders+='windows|winspool|shellapi|io|conio|direct|process)\.h$|^(sys|linux|alsa|arpa|netinet)/'
    while IFS=: read -r file header; do
        [[ ${file#"$src"/} == platform/* ]] && continue
        [[ $header =~ $systemHeaders ]] && echo "${file#"$src"/} includes the system's <$header>"
    done < <(includes "<" "$src")
    while IFS=: read -r file _; do
        [[ ${file#"$src"/} == platform/* ]] && continue
        echo "${file#"$src"/} asks which system it is built for"
    done < <(grep -rHE --include='*.h' --include='*.cpp' --include='*.h.in' \
        '^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b.*(_WIN32|_WIN64|__MINGW|__linux__|__unix__|__APPLE__)' \
        "$src" 2>/dev/null)

    declare -A unitIncludes=()
    while IFS=: read -r file header; do
        own=${file#"$src"/}
        folder=${own%%/*}
        [[ $own == */* ]] || folder="(top of src)"
        target=${header%%/*}
        allowed=$(allowedFor "$folder")
        if [[ -z $allowed ]]; then
            echo "$own is in a folder that has no floor"
        elif [[ $header != */* ]] || [[ " $allowed " != *" $target "* ]]; then
            echo "$own ($folder) includes \"$header\""
        fi
        unitIncludes[$(unitOf "$own")]+=" $(unitOf "$header") "
    done < <(includes '"' "$src")

    # Circles of any length: a walk through the includes from each unit in
    # turn; an include that leads back to a unit still on the walk's path
    # closes a circle, told once from its first unit in sort order.
    declare -A walked=() onPath=() circles=()
    local -a path=()
    walk() {
        local unit=$1 other k
        onPath[$unit]=1
        path+=("$unit")
        for other in ${unitIncludes[$unit]:-}; do
            [[ $other == "$unit" ]] && continue
            if [[ -n ${onPath[$other]:-} ]]; then
                for ((k = 0; k < ${#path[@]}; k++)); do [[ ${path[k]} == "$other" ]] && break; done
                circles[$(circleFrom "${path[@]:k}")]=1
            elif [[ -z ${walked[$other]:-} ]]; then
                walk "$other"
            fi
        done
        unset 'path[${#path[@]}-1]'
        unset 'onPath[$unit]'
        walked[$unit]=1
    }
    local unit
    for unit in $(printf '%s\n' "${!unitIncludes[@]}" | sort); do
        [[ -z ${walked[$unit]:-} ]] && walk "$unit"
    done
    for unit in "${!circles[@]}"; do echo "$unit"; done
}

# The units of a circle, from its first in sort order: "a -> b -> a".
circleFrom() {
    local units=("$@") first=0 k n=$# text
    for ((k = 1; k < n; k++)); do [[ ${units[k]} < ${units[first]} ]] && first=$k; done
    text=${units[first]}
    for ((k = 1; k <= n; k++)); do text+=" -> ${units[(first + k) % n]}"; done
    echo "$text include each other"
}

status=0
found=$(breaches src)
if [[ -n $found ]]; then
    echo "FAIL: the sources break the floors:"
    echo "$found"
    status=1
fi

# The check must see each kind of breach.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform/terminal" "$tree/core" "$tree/ui" "$tree/entry" "$tree/files" "$tree/program" "$tree/extra"
printf '#include <curses.h>\n#include "platform/platform.h"\n' >"$tree/platform/terminal/ok.cpp"
printf '#include "platform/platform.h"\n#include "core/time_values.h"\n' >"$tree/core/time_values.cpp"
printf '#include "platform/platform.h"\n#include "ui/screen.h"\n' >"$tree/platform/console.cpp"
printf '#define NCURSES_WIDECHAR 1\n  #include <ncursesw/curses.h>\n#include "ui/menu.h"\n' >"$tree/ui/menu.cpp"
printf '#include "core/race_data.h"\n#include "ui/screen.h"\n' >"$tree/core/race_data.h"
printf '#include "entry/picker.h"\n#include "files/file_menu.h"\n' >"$tree/entry/picker.cpp"
printf '#include "files/csv.h"\n' >"$tree/files/race_file.cpp"
printf '#include "files/race_file.h"\n' >"$tree/files/csv.h"
printf '#include "entry/picker.h"\n#include "files/csv.h"\n#include "timing/clock.h"\n' >"$tree/program/main.cpp"
printf '#include "program/b.h"\n' >"$tree/program/a.cpp"
printf '#include "program/c.h"\n' >"$tree/program/b.cpp"
printf '#include "program/a.h"\n' >"$tree/program/c.h"
printf '#include "core/race_data.h"\n' >"$tree/extra/thing.cpp"
printf '#include "program/main_loop.h"\n' >"$tree/loose.cpp"
printf '#include <windows.h>\n#include <sys/stat.h>\n' >"$tree/platform/windows_ok.cpp"
printf '#include <unistd.h>\n#ifdef _WIN32\n#endif\n' >"$tree/files/csv.cpp"
expected='ui/menu.cpp includes the terminal library'"'"'s <ncursesw/curses.h>
platform/console.cpp (platform) includes "ui/screen.h"
core/race_data.h (core) includes "ui/screen.h"
entry/picker.cpp (entry) includes "files/file_menu.h"
extra/thing.cpp is in a folder that has no floor
loose.cpp is in a folder that has no floor
files/csv -> files/race_file -> files/csv include each other
program/a -> program/b -> program/c -> program/a include each other
files/csv.cpp includes the system'"'"'s <unistd.h>
files/csv.cpp asks which system it is built for'
found=$(breaches "$tree" | sort)
if [[ $found != "$(sort <<<"$expected")" ]]; then
    echo "FAIL: the check itself, on a tree with one breach of each rule, reported:"
    echo "$found"
    status=1
fi
exit $status
