#!/usr/bin/env bash
# Installs the Debian packages that are missing, then builds into ./build.
# Safe to run again.
#   setup.sh          what building, running and packaging the program needs;
#                     builds the program (the halvex target) and no tests
#   setup.sh --tests  that and what the tests need as well; builds everything
#   setup.sh --fuzz-packages-only
#                     the program's packages and clang with its libFuzzer
#                     runtime, for scripts/fuzz.sh; builds nothing
set -euo pipefail
cd "$(dirname "$0")/.."

# The compiler, CMake, ncurses and ALSA to build with; the CUPS client that
# prints to the default queue; dpkg-shlibdeps for the Debian package.
programPackages=(g++ cmake make pkg-config libncurses-dev libasound2-dev cups-client dpkg-dev)
# GoogleTest; tmux for the end-to-end tests, and strace to see what the
# program writes to the terminal; tidy for the HTML export; lintian, man-db
# and groff for the package check; Chromium for the pages in a headless
# browser; Python for the CSV export read back by its csv module;
# clang-format for the layout check; MinGW-w64 to build the Windows
# program and its tests, and Wine to run them.
testPackages=(googletest libgtest-dev tmux strace tidy lintian man-db groff-base chromium python3 clang-format
  g++-mingw-w64-x86-64-posix wine wine64)
fuzzPackages=(clang libclang-rt-14-dev)

mode=program
case ${1:-} in
  "") ;;
  --tests) mode=tests ;;
  --fuzz-packages-only) mode=fuzz ;;
  *) echo "usage: $0 [--tests | --fuzz-packages-only]" >&2; exit 2 ;;
esac
packages=("${programPackages[@]}")
# Built with clang when CXX names it (CXX=clang++).
[[ $(basename "${CXX:-}") == clang* ]] && packages+=(clang)
case $mode in
  tests) packages+=("${testPackages[@]}") ;;
  fuzz) packages+=("${fuzzPackages[@]}") ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$mode" = fuzz ] && exit 0
# The compiler is GCC unless CXX names another (CXX=clang++); a build made
# with a different compiler is configured afresh.
compiler=$(command -v "${CXX:-g++}")
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ -f build/CMakeCache.txt ] &&
   [ "$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/CMakeCache.txt)" != "$compiler" ]; then
  options+=(--fresh)
fi
# The tests are configured whenever GoogleTest is there, so that a build
# made for the tests keeps them; without it only the program can be.
if [ "$mode" = tests ]; then
  options+=(-DBUILD_TESTING=ON)
elif ! installed libgtest-dev; then
  options+=(-DBUILD_TESTING=OFF)
fi
CXX=$compiler cmake "${options[@]}" -S . -B build >/dev/null
if [ "$mode" = tests ]; then
  cmake --build build -j"$(nproc)"
else
  cmake --build build -j"$(nproc)" --target halvex
fi
