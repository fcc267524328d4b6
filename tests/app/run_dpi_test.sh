#!/usr/bin/env bash
# Runs a test program in a Wine prefix whose screen has another density, on
# a display of its own large enough for the main window at 200 %, so the
# other tests of the run stay at 96 dots per inch on theirs.
#   run_dpi_test.sh BUILD_DIR DPI TEST_EXE [test arguments...]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/wine-env.sh"
build=$(cd "$1" && pwd)
dpi=$2
exe=$3
shift 3

corvane_xvfb_start 2400x1600 || exit 1
corvane_wine_dpi_prefix "$build" "$dpi"
trap 'wineserver -k >/dev/null 2>&1; corvane_xvfb_stop' EXIT
wineserver -p </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1
CORVANE_TEST_DPI=$dpi wine "$exe" "$@"
