#!/usr/bin/env bash
# Fails when a source file is not laid out as .clang-format says, and
# names the lines. Fix with: clang-format -i FILE. Needs the packages
# `scripts/setup.sh --tests` installs.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every source of the program, its tests, benchmarks and fuzzers; a clean
# clone holds nothing else under these folders.
mapfile -t sources < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
((${#sources[@]} > 0)) || { echo "no sources found under src, tests, bench and fuzz" >&2; exit 1; }
clang-format --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} files laid out as .clang-format says"
