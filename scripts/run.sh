#!/usr/bin/env bash
# Sets everything up and starts the program. Any argument (MONO) is passed on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/halvex "$@"
