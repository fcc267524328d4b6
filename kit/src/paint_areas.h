#pragma once
// The areas a paint covers. A hover invalidates the key the mouse left, the
// key it entered and the text that describes it, far apart: the bounding box
// of the update region would draw every control between them, and need a
// buffer too large to keep. A region of a few rectangles is painted one
// rectangle after another; a scattered one as its bounding box.
#include <windows.h>

#include <vector>

namespace kit {

// The rectangles a paint DC from BeginPaint may draw on (the update region
// where the window is visible), in client coordinates; none when the
// paint's own rectangle, their bounding box, is the one to paint.
std::vector<RECT> PaintAreas(HDC paint);

}  // namespace kit
