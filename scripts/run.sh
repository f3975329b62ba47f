#!/usr/bin/env bash
# Sets up what the program needs, builds the program alone (not the tests)
# and starts it. Any argument (MONO) is passed on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/halvex "$@"
