#!/usr/bin/env bash
# Builds the unit and screen tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-sanitize and runs them; any report
# fails the run. Needs the packages `scripts/setup.sh --tests` installs.
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=$(command -v "${CXX:-g++}")
fresh=()
if [ -f build-sanitize/CMakeCache.txt ] &&
   [ "$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build-sanitize/CMakeCache.txt)" != "$compiler" ]; then
  fresh=(--fresh)
fi
CXX=$compiler cmake "${fresh[@]}" -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DHALVEX_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)" --target halvex_tests halvex_terminal_tests
cd build-sanitize
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The end-to-end tests run the real binary, which this build leaves out.
ctest --output-on-failure -j"$(nproc)" -E '^e2e\.'
