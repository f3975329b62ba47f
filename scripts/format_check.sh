#!/usr/bin/env bash
# Fails when a source file is not laid out as .clang-format says, and
# names the lines. Fix with: clang-format -i FILE. Needs the packages
# `scripts/setup.sh --tests` installs.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} files laid out as .clang-format says"
