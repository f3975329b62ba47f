#!/usr/bin/env bash
# Makes handicap.dat, the class table shipped with the program, from a
# Portsmouth Number list kept as tab-separated text (class, number, ...;
# lines starting with # are notes). The classes are written in the order
# the program itself sorts them (by their 20-character names, character
# code by character code), then blank entries up to 200, two lines each
# ending in CR LF, exactly as the program saves the table.
# Usage: data/make_handicap_dat.sh list.tsv > data/handicap.dat
set -euo pipefail
export LC_ALL=C

list=${1:?usage: $0 list.tsv}
grep -v '^#' "$list" |
    awk -F'\t' 'NF >= 2 && $1 != "" {
        name = substr(toupper($1), 1, 20)
        printf "%-20s\t%d\n", name, $2
    }' |
    sort -t$'\t' -k1,1 |
    awk -F'\t' '
        { printf "%s\r\n%s%d \r\n", $1, ($2 < 0 ? "" : " "), $2; n++ }
        END {
            if (n > 200) { print "more than 200 classes" > "/dev/stderr"; exit 1 }
            for (; n < 200; n++) printf "%20s\r\n 0 \r\n", ""
        }'
