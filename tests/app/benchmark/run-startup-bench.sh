#!/usr/bin/env bash
# Runs the start-up benchmark under Wine on a private Xvfb display.
#   tests/app/benchmark/run-startup-bench.sh BUILD_DIR [pairs] [settle ms] [idle seconds] [program folder] [before folder]
# A program folder (Windows path, e.g. Z:\...\build\windows\dist of another build) is measured instead
# of this build's program ("-": this build's); a before folder is another build started in the same rounds.
# CORVANE_BENCH_MARKS=0 starts every program without time marks (for the ratios alone).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
exec "$root/scripts/run-windows-program" "${1:?build folder of the windows preset}" \
    tests/app/startup_benchmark.exe "${2:-20}" "${3:-3000}" "${4:-20}" ${5:+"$5"} ${6:+"$6"}
