#pragma once
// Dots per inch. Layouts, fonts and pictures are in layout pixels (96 per
// inch); a window on a monitor of another density is that many times larger
// in physical pixels. These are the conversions, rounded the way the world
// transform of the paint rounds, so a control's picture, its hit area and the
// window's shape fall on the same physical pixels.
#include <windows.h>

namespace kit {

inline constexpr int kLayoutDpi = 96;

// The monitor density the window is shown at: the window's own under
// per-monitor awareness, the system's otherwise.
int WindowDpi(HWND hwnd);

// Division rounding toward minus infinity.
constexpr long long FloorDiv(long long numerator, long long denominator) {
    return numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
}

// A layout length or coordinate in physical pixels (halves rounded up).
constexpr int ToPhysical(int layout, int dpi) {
    return static_cast<int>(FloorDiv(static_cast<long long>(layout) * dpi + kLayoutDpi / 2, kLayoutDpi));
}

// The layout coordinate whose painted pixels hold the physical pixel: the
// largest one that ToPhysical puts at or before it.
constexpr int ToLayout(int physical, int dpi) {
    return static_cast<int>(
        FloorDiv(static_cast<long long>(physical) * kLayoutDpi + kLayoutDpi / 2 - 1, dpi));
}

// The physical rectangle a layout rectangle paints (edges rounded as above).
constexpr RECT ToPhysical(const RECT& layout, int dpi) {
    return RECT{ToPhysical(layout.left, dpi), ToPhysical(layout.top, dpi), ToPhysical(layout.right, dpi),
                ToPhysical(layout.bottom, dpi)};
}

// The layout rectangle that covers every layout pixel the physical rectangle touches.
constexpr RECT CoveringLayout(const RECT& physical, int dpi) {
    return RECT{ToLayout(physical.left, dpi), ToLayout(physical.top, dpi),
                ToLayout(physical.right - 1, dpi) + 1, ToLayout(physical.bottom - 1, dpi) + 1};
}

// The region scaled from layout to physical pixels; null when it cannot be made.
HRGN ScaledRegion(HRGN layout, int dpi);

}  // namespace kit
