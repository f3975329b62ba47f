#!/usr/bin/env bash
# halvex.exe under Wine beside a minimal console program built the same way
# (bench/windows/minimal_console.cpp): the size of each stripped, the time
# from starting each in an 80x25 tmux pane until its screen shows (the main
# menu; the clock), and the CPU each takes while it idles there, counted
# over every process of the run's Wine prefix (the program, Wine's console
# and the wineserver), since they all work for the one program.
#   bench/windows/wine_bench.sh path/to/halvex.exe path/to/bench_minimal_console.exe [seconds] [starts]
set -euo pipefail
if [[ $# -lt 2 ]]; then
    echo "usage: $0 halvex.exe bench_minimal_console.exe [idle seconds] [starts]" >&2
    exit 2
fi
halvex=$(realpath "$1")
minimal=$(realpath "$2")
seconds=${3:-30}
starts=${4:-10}
work=$(mktemp -d)
# A tmux server of its own for each start: one started at once on the
# socket of a server just ended may end with it.
runs=0
socket=halvex-bench-$$-0
trap 'tmux -L "$socket" kill-server 2> /dev/null; WINEPREFIX=$work/prefix wineserver -k 2> /dev/null; rm -rf "$work"' EXIT
export WINEPREFIX=$work/prefix WINEDEBUG=-all LC_ALL=C.UTF-8
tmx() { tmux -L "$socket" -f /dev/null "$@"; }

stripped_size() {
    x86_64-w64-mingw32-strip -o "$work/stripped.exe" "$1"
    stat -c %s "$work/stripped.exe"
}

# The prefix and its wineserver exist before anything is timed.
wine "$halvex" --version > /dev/null

now() { date +%s.%N; }
shown() {
    local text
    text=$(tmx capture-pane -p 2> /dev/null) || return 1
    [[ $text =~ $1 ]]
}

# Seconds from the start of the pane until the screen matches the pattern.
time_to_screen() {
    local program=$1 pattern=$2 started
    tmx kill-server 2> /dev/null || true
    runs=$((runs + 1))
    socket=halvex-bench-$$-$runs
    (cd "$work" && started=$(now) && tmx new-session -d -x 80 -y 25 "wine '$program'" &&
        until shown "$pattern"; do sleep 0.005; done && awk "BEGIN {print $(now) - $started}")
}

# CPU seconds of every process of the prefix, now.
prefix_cpu() {
    local total=0 pid ticks
    for pid in $(pgrep -f . ); do
        grep -qz "^WINEPREFIX=$WINEPREFIX$" "/proc/$pid/environ" 2> /dev/null || continue
        ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2> /dev/null) || continue
        total=$((total + ticks))
    done
    echo "$total"
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

measure() {
    local name=$1 program=$2 pattern=$3 k
    : > "$work/$name.starts"
    for ((k = 0; k < starts; k++)); do time_to_screen "$program" "$pattern" >> "$work/$name.starts"; done
    median < "$work/$name.starts" > "$work/$name.start"
    # The last start idles.
    local before after
    before=$(prefix_cpu)
    sleep "$seconds"
    after=$(prefix_cpu)
    awk "BEGIN {printf \"%.4f\", ($after - $before) / $(getconf CLK_TCK) / $seconds}" > "$work/$name.cpu"
    tmx kill-server 2> /dev/null || true
    wineserver -k 2> /dev/null || true
    wineserver -w 2> /dev/null || true
}

measure halvex "$halvex" "Quit Program"
measure minimal "$minimal" "[0-9]{2}:[0-9]{2}:[0-9]{2}"

ratio() { awk "BEGIN {if ($2 > 0) printf \"%.2f\", $1 / $2; else print \"-\"}"; }
halvexSize=$(stripped_size "$halvex")
minimalSize=$(stripped_size "$minimal")
printf '%-34s %12s %12s %8s\n' "" halvex.exe minimal ratio
printf '%-34s %12s %12s %8s\n' "size, stripped (bytes)" "$halvexSize" "$minimalSize" "$(ratio "$halvexSize" "$minimalSize")"
printf '%-34s %12s %12s %8s\n' "start to its screen (s, median)" "$(cat "$work/halvex.start")" \
    "$(cat "$work/minimal.start")" "$(ratio "$(cat "$work/halvex.start")" "$(cat "$work/minimal.start")")"
printf '%-34s %12s %12s %8s\n' "idle CPU (s per s over ${seconds} s)" "$(cat "$work/halvex.cpu")" \
    "$(cat "$work/minimal.cpu")" "$(ratio "$(cat "$work/halvex.cpu")" "$(cat "$work/minimal.cpu")")"
