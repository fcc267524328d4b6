#!/usr/bin/env bash
# Runs the keyboard link benchmark under Wine on a private Xvfb display.
#   tests/app/benchmark/run-bench.sh BUILD_DIR [reports] [idle seconds]
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
exec "$root/scripts/run-windows-program" "${1:?build folder of the windows preset}" \
    tests/app/keyboard_link_benchmark.exe "${2:-1000}" "${3:-60}"
