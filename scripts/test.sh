#!/usr/bin/env bash
# Sets up what the tests need, builds everything (the benchmarks too,
# without running them) and runs all tests: unit and screen tests on the
# virtual backend, and the end-to-end tests of the real binary in tmux.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
cmake --build build -j"$(nproc)" --target bench_programs
cd build
ctest --output-on-failure -j"$(nproc)"
