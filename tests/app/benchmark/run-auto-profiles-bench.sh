#!/usr/bin/env bash
# Runs the automatic profiles benchmark under Wine on a private Xvfb display.
#   tests/app/benchmark/run-auto-profiles-bench.sh BUILD_DIR [changes] [idle seconds]
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
exec "$root/scripts/run-windows-program" "${1:?build folder of the windows preset}" \
    tests/app/auto_profiles_benchmark.exe "${2:-40}" "${3:-60}"
