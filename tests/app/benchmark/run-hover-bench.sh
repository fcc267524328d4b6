#!/usr/bin/env bash
# Runs the hover benchmark under Wine on a private Xvfb display.
#   tests/app/benchmark/run-hover-bench.sh BUILD_DIR [rounds]
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
exec "$root/scripts/run-windows-program" "${1:?build folder of the windows preset}" \
    tests/app/hover_benchmark.exe "${2:-5}"
