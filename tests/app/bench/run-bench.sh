#!/usr/bin/env bash
# Runs the macro step list benchmark under Wine on a private Xvfb display.
#   tests/app/bench/run-bench.sh BUILD_DIR [rounds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
source "$root/scripts/lib/wine-env.sh"
build=$(cd "${1:?build folder of the windows preset}" && pwd)
corvane_xvfb_start
corvane_wine_start "$build"
trap 'corvane_wine_stop "$build"; corvane_xvfb_stop' EXIT
wine "$build/tests/app/macro_list_bench.exe" "${2:-21}" </dev/null
