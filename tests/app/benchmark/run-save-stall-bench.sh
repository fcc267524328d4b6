#!/usr/bin/env bash
# Runs the save stall benchmark under Wine on a private Xvfb display.
#   tests/app/benchmark/run-save-stall-bench.sh BUILD_DIR [rounds]
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
exec "$root/scripts/run-windows-program" "${1:?build folder of the windows preset}" \
    tests/app/save_stall_benchmark.exe "${2:-5}"
