#!/usr/bin/env bash
# Runs the macro step list benchmark under Wine on a private Xvfb display.
#   tests/app/benchmark/run-macro-list-bench.sh BUILD_DIR [rounds]
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
exec "$root/scripts/run-windows-program" "${1:?build folder of the windows preset}" \
    tests/app/macro_list_bench.exe "${2:-21}"
