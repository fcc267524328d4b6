// The shape of a skinned window from a mask bitmap: every pixel that is not
// pure white is inside the window.
#pragma once

#include <windows.h>

#include <string>

namespace corvane {

// The region of the non-white pixels of the bitmap file, in the bitmap's
// coordinates; null when the file cannot be loaded. The caller owns it.
HRGN CreateRegionFromMask(const std::wstring& bitmapPath);

}  // namespace corvane
