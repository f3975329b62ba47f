#!/usr/bin/env bash
# The Windows console program: halvex.exe cross-compiled with MinGW-w64
# into ./build-windows, with its zip; its unit and screen tests run under
# Wine; and halvex.exe run under Wine in tmux, end to end, beside the Linux
# build's halvex, whose command-line modes it must match byte for byte.
# Sets up and builds the Linux program as scripts/setup.sh --tests does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON -DHALVEX_LINUX_PROGRAM="$PWD/build/halvex" >/dev/null
cmake --build build-windows -j"$(nproc)" --target halvex halvex_tests windows_zip
cd build-windows
ctest --output-on-failure -j"$(nproc)"
