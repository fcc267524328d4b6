#!/usr/bin/env bash
# Runs the kit paint benchmark under Wine on a private Xvfb display.
#   tests/kit/bench/run-bench.sh BUILD_DIR [rounds]
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
exec "$root/scripts/run-windows-program" "${1:?build folder of the windows preset}" tests/kit/kit_paint_bench.exe "${2:-200}"
