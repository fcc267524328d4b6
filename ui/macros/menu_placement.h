// Where a context menu goes: its top-left corner at the pointer, moved up
// and left as far as needed to end inside the work area of its monitor, and
// to the work area's top or left edge (0) when it is larger than the area.
#pragma once

#include <windows.h>

namespace corvane {

POINT PlaceInWorkArea(POINT pointer, SIZE size, const RECT& workArea);

// The work area of the monitor that holds most of rect, the primary
// monitor's when it lies on none.
RECT WorkAreaFor(const RECT& rect);

}  // namespace corvane
