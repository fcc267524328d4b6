#include "paint_areas.h"

#include "win/scoped_win.h"

namespace kit {

namespace {

// Past this many rectangles each paint's fixed cost (one copy to the screen
// and one walk of the tree each) outweighs the pixels the bounding box adds.
constexpr DWORD kMostAreas = 8;

}  // namespace

std::vector<RECT> PaintAreas(HDC paint) {
    // The DC's system region is read in the process, where asking the window
    // for its update region would be a round trip to the window server. It
    // is in screen coordinates; the DC's origin is the client area's corner.
    const win::Region region(CreateRectRgn(0, 0, 0, 0));
    POINT origin{};
    if (!region || GetRandomRgn(paint, region.get(), SYSRGN) != 1 || !GetDCOrgEx(paint, &origin)) return {};
    OffsetRgn(region.get(), -origin.x, -origin.y);
    const DWORD size = GetRegionData(region.get(), 0, nullptr);
    if (size == 0) return {};
    std::vector<char> bytes(size);
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (GetRegionData(region.get(), size, data) != size) return {};
    const DWORD count = data->rdh.nCount;
    if (count < 2 || count > kMostAreas) return {};
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    return std::vector<RECT>(rects, rects + count);
}

}  // namespace kit
