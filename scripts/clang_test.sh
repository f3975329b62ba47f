#!/usr/bin/env bash
# Builds the program and its unit and screen tests with clang into
# ./build-clang and runs them, so that neither compiler's warnings (errors
# here) nor its reading of the code can break the build unseen. The
# end-to-end tests are scripts/test.sh's. Needs the packages
# `scripts/setup.sh --tests` installs; installs clang itself.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --fuzz-packages-only
CXX=$(command -v clang++) cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build-clang -j"$(nproc)" --target halvex_tests halvex_terminal_tests
cd build-clang
ctest --output-on-failure -j"$(nproc)" -E '^e2e\.'
