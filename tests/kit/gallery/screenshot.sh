#!/usr/bin/env bash
# Shows the kit gallery on a private Xvfb display under Wine and saves a screenshot
# of its window (docs/screenshots/kit-gallery.png by default).
#   tests/kit/gallery/screenshot.sh BUILD_DIR [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
source "$root/scripts/lib/wine-env.sh"

build=$(cd "${1:?build folder of the windows preset}" && pwd)
out="${2:-$root/docs/screenshots/kit-gallery.png}"
gallery="$build/tests/kit/kit_gallery.exe"
[ -f "$gallery" ] || { echo "no $gallery: build the windows preset first" >&2; exit 1; }

corvane_xvfb_start
corvane_wine_start "$build"
trap 'corvane_wine_stop "$build"; corvane_xvfb_stop' EXIT

(setsid wine "$gallery" --demo </dev/null >/dev/null 2>&1 &)
sleep "${CORVANE_SHOT_WAIT:-8}"
mkdir -p "$(dirname "$out")"
# The gallery opens at (20, 20) with a client area of 760 x 520.
xwd -root -silent | convert xwd:- -crop 760x520+20+20 +repage "$out"
echo "saved $out"
