/*
 * Finds the part under a point by testing a fixed grid of squares, and places the parts window by
 * treating each axis separately.
 */
#include "ui/parts/parts_geometry.h"

namespace corvane {
namespace {

constexpr int kColumnLefts[] = {55, 81, 107, 133};
// The rows are unevenly spaced, so a part is found by search and not by division. Columns are 26
// apart and parts 25 wide, which leaves a one-pixel gap that belongs to no part.
constexpr int kRowTops[] = {27, 65, 112, 138, 164, 190};
constexpr int kPartSide = 25;

constexpr int kNarrowScreen = 1160;
constexpr int kDockedLeft = 135;
constexpr int kDockedDown = 130;
constexpr int kAtTheScreensEdge = 2;

// In an area from 0 to 1000, a length of 300 starting at 800 moves back to 700, and one starting
// at -20 moves to 0.
int KeptOnAxis(int start, int length, int areaStart, int areaEnd) {
    if (start + length <= areaEnd)
        return start < areaStart && length <= areaEnd - areaStart ? areaStart : start;
    return length > areaEnd - areaStart ? areaStart : areaEnd - length;
}

}  // namespace

std::optional<int> PartAt(PartsPoint point) {
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int left = kColumnLefts[column];
            const int top = kRowTops[row];
            if (point.x >= left && point.x < left + kPartSide && point.y >= top &&
                point.y < top + kPartSide) {
                // The point (90, 70) lies in column 1 and row 1, which is part 5.
                return row * 4 + column;
            }
        }
    }
    return std::nullopt;
}

PartsPoint PartsWindowOrigin(const PartsRect& mainWindow, int screenWidth) {
    // On a screen 1920 wide, a main window at (400, 100) gives (265, 230); with its left edge at
    // 100 the result is (2, 230).
    const bool roomOnTheLeft = screenWidth > kNarrowScreen && mainWindow.left >= kDockedLeft;
    return {roomOnTheLeft ? mainWindow.left - kDockedLeft : kAtTheScreensEdge, mainWindow.top + kDockedDown};
}

PartsPoint KeptInside(PartsPoint origin, int width, int height, const PartsRect& workArea) {
    return {KeptOnAxis(origin.x, width, workArea.left, workArea.right),
            KeptOnAxis(origin.y, height, workArea.top, workArea.bottom)};
}

}  // namespace corvane
