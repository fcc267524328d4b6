#!/usr/bin/env bash
# Runs the keyboard link benchmark under Wine on a private Xvfb display.
#   tests/app/benchmark/run-bench.sh BUILD_DIR [reports] [idle seconds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
source "$root/scripts/lib/wine-env.sh"
build=$(cd "${1:?build folder of the windows preset}" && pwd)
corvane_xvfb_start
corvane_wine_start "$build"
trap 'corvane_wine_stop "$build"; corvane_xvfb_stop' EXIT
wine "$build/tests/app/keyboard_link_benchmark.exe" "${2:-1000}" "${3:-60}" </dev/null
