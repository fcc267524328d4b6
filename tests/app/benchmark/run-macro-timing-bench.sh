#!/usr/bin/env bash
# Runs the recording and playback timing benchmark under Wine on a private Xvfb display.
#   tests/app/benchmark/run-macro-timing-bench.sh BUILD_DIR [samples per gap]
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
exec "$root/scripts/run-windows-program" "${1:?build folder of the windows preset}" \
    tests/app/macro_timing_bench.exe "${2:-40}"
