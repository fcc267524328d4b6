// Where the parts window goes and which part lies under a point: plain
// arithmetic on rectangles, without the platform.
#pragma once

#include <cstdint>
#include <optional>

namespace corvane {

inline constexpr int kPartCount = 24;  // 6 rows of 4; the layout has options for rows 1 to 5

struct PartsRect {
    int left, top, right, bottom;
};

struct PartsPoint {
    int x, y;
};

// The part whose rectangle (left and top inclusive, right and bottom
// exclusive, in the parts window's client coordinates) holds the point.
std::optional<int> PartAt(PartsPoint point);

// Where the parts window opens for a main window at mainWindow: 135 pixels
// left of it and 130 down, or at x = 2 when the screen is 1160 pixels wide
// or less, or the main window lies closer than 135 pixels to its left edge.
PartsPoint PartsWindowOrigin(const PartsRect& mainWindow, int screenWidth);

// The window's origin moved so that a window of that size stays inside the
// work area: up (left) to end at its bottom (right) edge, or to its top
// (left) edge when it is taller (wider) than the work area.
PartsPoint KeptInside(PartsPoint origin, int width, int height, const PartsRect& workArea);

// The main window's left edge beside a parts window at partsLeft.
inline constexpr int kMainWindowOffsetFromParts = 135;

}  // namespace corvane
