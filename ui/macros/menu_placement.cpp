/*
 * Fits a menu into a monitor's work area, each axis on its own, keeping the pointer position where
 * the menu already fits.
 */
#include "ui/macros/menu_placement.h"

namespace corvane {
namespace {

// With an area ending at 1000, a length of 200 starting at 900 moves back to 800.
LONG PlaceAlong(LONG start, LONG length, LONG areaEnd, LONG areaLength) {
    if (start + length <= areaEnd) return start;
    return length > areaLength ? 0 : areaEnd - length;
}

}  // namespace

POINT PlaceInWorkArea(POINT pointer, SIZE size, const RECT& workArea) {
    return POINT{PlaceAlong(pointer.x, size.cx, workArea.right, workArea.right - workArea.left),
                 PlaceAlong(pointer.y, size.cy, workArea.bottom, workArea.bottom - workArea.top)};
}

RECT WorkAreaFor(const RECT& rect) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

}  // namespace corvane
