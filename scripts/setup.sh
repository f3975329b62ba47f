#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and be
# tested, then builds it into ./build. Safe to run again. With
# --fuzz-packages-only it installs what scripts/fuzz.sh needs as well (clang
# and its libFuzzer runtime) and builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make pkg-config libncurses-dev googletest libgtest-dev tmux cups-client dpkg-dev file man-db groff-base tidy libasound2-dev)
fuzzOnly=false
if [[ ${1:-} == --fuzz-packages-only ]]; then
  fuzzOnly=true
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

$fuzzOnly && exit 0
# The compiler is GCC unless CXX names another (CXX=clang++); a build made
# with a different compiler is configured afresh.
compiler=$(command -v "${CXX:-g++}")
fresh=()
if [ -f build/CMakeCache.txt ] &&
   [ "$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/CMakeCache.txt)" != "$compiler" ]; then
  fresh=(--fresh)
fi
CXX=$compiler cmake "${fresh[@]}" -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
