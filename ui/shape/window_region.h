// The shape of a skinned window from a mask bitmap: every pixel that is not
// pure white is inside the window.
#pragma once

#include <windows.h>

#include <string>

#include "win/scoped_win.h"

namespace corvane {

// The region of the non-white pixels of the bitmap file, in the bitmap's
// coordinates; empty when the file cannot be loaded.
win::Region CreateRegionFromMask(const std::wstring& bitmapPath);

// The region scaled from layout pixels to a window's at `dpi` (the region
// itself at 96 dots per inch); empty when it cannot be made.
win::Region ScaleRegion(win::Region region, int dpi);

// Gives window the region; the window owns it from then on, unless the
// platform refused it.
void ShapeWindow(HWND window, win::Region region);

// Rounds the corners of a window that is not minimised by the kit's corner
// size (nothing for 0 x 0); the region is one pixel larger than the window
// to the right and bottom.
void RoundWindowCorners(HWND window, SIZE corner);

}  // namespace corvane
