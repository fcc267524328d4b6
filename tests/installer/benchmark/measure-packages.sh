#!/usr/bin/env bash
# Sizes of the installer and the portable archive against the program folder,
# and the time of a silent install under Wine against copying the same files
# under Wine (both measured in this run, median of RUNS).
#   tests/installer/benchmark/measure-packages.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
source "$root/scripts/lib/wine-env.sh"
build=$(cd "${1:-$root/build/windows}" && pwd)
runs="${2:-5}"

cmake --build "$build" --target corvane_packages >/dev/null
setup=$(ls "$build"/package/CorvaneSE-*-setup.exe)
zip=$(ls "$build"/package/CorvaneSE-*-portable.zip)
shipped="$build/installer/corvane_packages/files.txt"
dist_bytes=$(cd "$build/dist" && tr '\n' '\0' <"$shipped" | du -cb --files0-from=- | tail -1 | cut -f1)

corvane_wine_start "$build"
trap 'corvane_wine_stop "$build"; rm -rf "$scratch"' EXIT
scratch=$(mktemp -d)
target_windows=$(winepath -w "$scratch")

# Seconds of one run of a command.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" </dev/null >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.3f\n", b - a}' 
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

copy_times=() install_times=()
for _ in $(seq 1 "$runs"); do
    copy_times+=("$(seconds wine cmd /c xcopy /E /I /Q "$(winepath -w "$build/dist")" "$target_windows\\copy")")
    rm -rf "$scratch/copy"
    install_times+=("$(seconds wine "$setup" /S "/D=$target_windows\\install")")
    wine "$target_windows\\install\\Uninstall.exe" /S "_?=$target_windows\\install" </dev/null >/dev/null 2>&1
    rm -rf "$scratch/install"
done
copy=$(printf '%s\n' "${copy_times[@]}" | median)
install=$(printf '%s\n' "${install_times[@]}" | median)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.4f", a / b}'; }
printf 'program folder (shipped files)  %12d bytes\n' "$dist_bytes"
printf 'installer                       %12d bytes  %s of the folder\n' "$(stat -c %s "$setup")" "$(ratio "$(stat -c %s "$setup")" "$dist_bytes")"
printf 'portable archive                %12d bytes  %s of the folder\n' "$(stat -c %s "$zip")" "$(ratio "$(stat -c %s "$zip")" "$dist_bytes")"
printf 'copy of the folder under Wine   %8.2f s (median of %d)\n' "$copy" "$runs"
printf 'silent install under Wine       %8.2f s  %s x the copy\n' "$install" "$(ratio "$install" "$copy")"
