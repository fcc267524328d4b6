#include "ui/shape/window_region.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "corvane_kit/dpi.h"
#include "corvane_kit/mapped_bitmap.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

// Rectangles are collected in region data that grows by this many, and
// turned into a region every kFlushEvery rectangles: region data with very
// many rectangles is slow to build in one piece.
constexpr DWORD kGrowBy = 100;
// Reached after twenty steps of kGrowBy, so the buffer stops growing at 2000 rectangles however
// large the mask is.
constexpr DWORD kFlushEvery = 2000;

class RegionCollector {
  public:
    // right is exclusive, as in a RECT: a run of pixels 3 to 6 in row 5 arrives as (3, 7, 5) and
    // is stored as {3, 5, 7, 6}.
    void AddRun(LONG left, LONG right, LONG y) {
        // Growing comes before the rectangle pointer is taken, since the resize can move the
        // buffer.
        if (count_ == capacity_) Grow();
        RECT* rects = reinterpret_cast<RECT*>(Header()->Buffer);
        rects[count_++] = RECT{left, y, right, y + 1};
        if (count_ == kFlushEvery) Flush();
    }

    // Flushes the last, partly filled batch and gives the region away. The result is null when no
    // run was added.
    win::Region Finish() {
        Flush();
        return std::move(region_);
    }

  private:
    RGNDATA* Header() { return reinterpret_cast<RGNDATA*>(buffer_.data()); }

    void Grow() {
        capacity_ += kGrowBy;
        buffer_.resize(sizeof(RGNDATAHEADER) + capacity_ * sizeof(RECT));
    }

    void Flush() {
        if (count_ == 0) return;
        RGNDATA* data = Header();
        data->rdh.dwSize = sizeof(RGNDATAHEADER);
        data->rdh.iType = RDH_RECTANGLES;
        data->rdh.nCount = count_;
        data->rdh.nRgnSize = 0;
        data->rdh.rcBound = RECT{0, 0, 0, 0};
        win::Region part(ExtCreateRegion(
            nullptr, static_cast<DWORD>(sizeof(RGNDATAHEADER) + count_ * sizeof(RECT)), data));
        // The first batch becomes the region itself; later ones are OR-ed into it, with the same
        // handle as source and target.
        if (!region_) {
            region_ = std::move(part);
        } else if (part) {
            CombineRgn(region_.get(), region_.get(), part.get(), RGN_OR);
        }
        // Only the count is reset, so the next batch reuses the buffer and its capacity.
        count_ = 0;
    }

    std::vector<uint8_t> buffer_;
    DWORD capacity_ = 0;
    DWORD count_ = 0;
    win::Region region_;
};

// The top byte is masked out: 0x00FFFFFF and 0xFFFFFFFF are both white, 0x00FFFFFE is not.
bool IsWhite(uint32_t bgra) {
    return (bgra & 0x00FFFFFF) == 0x00FFFFFF;
}

bool IsWhite(const uint8_t* bgr) {
    return bgr[0] == 0xFF && bgr[1] == 0xFF && bgr[2] == 0xFF;
}

// Adds the runs of non-white pixels of row y; isWhite(x) tells whether pixel x is white.
template <typename IsWhitePixel>
void AddRow(RegionCollector& collector, int y, int width, IsWhitePixel isWhite) {
    // The loop has no step of its own, because both branches move x forward.
    for (int x = 0; x < width;) {
        if (isWhite(x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && !isWhite(x)) ++x;
        // x now stands on the next white pixel or on width, which is the exclusive end AddRun
        // expects. Two white, three dark and one white pixel give AddRun(2, 5, y).
        collector.AddRun(start, x, y);
    }
}

// Replaces a null result, as an all-white mask gives, by a real region without area, so that it
// differs from the null region of a file that did not load.
win::Region Finished(RegionCollector& collector) {
    win::Region region = collector.Finish();
    return region ? std::move(region) : win::Region(CreateRectRgn(0, 0, 0, 0));
}

// The usual mask, an uncompressed 24-bit BMP, is read straight from its
// mapped file: no decoding into a bitmap and no copy of its pixels.
win::Region RegionFromMappedMask(const kit::MappedBitmap& mask) {
    RegionCollector collector;
    for (int y = 0; y < mask.Height(); ++y) {
        const uint8_t* row = mask.Row(y);
        // Three bytes per pixel: pixel 4 starts at byte 12 of the row.
        AddRow(collector, y, mask.Width(), [row](int x) { return IsWhite(row + 3 * x); });
    }
    return Finished(collector);
}

// The pixels of any other bitmap the system loads, as 32-bit values, top row first.
bool ReadPixels(HBITMAP bitmap, int width, int height, std::vector<uint32_t>& pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows. With a positive one row 0 would be the bottom row
    // and the shape would be upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so width * height values hold the whole image.
    pixels.assign(static_cast<size_t>(width) * height, 0);
    const win::WindowDc screen(nullptr);
    // GetDIBits returns the number of rows it copied; fewer than height counts as failure.
    return GetDIBits(screen.get(), bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) == height;
}

win::Region RegionFromLoadedMask(const std::wstring& bitmapPath) {
    const win::Bitmap bitmap(static_cast<HBITMAP>(
        LoadImageW(nullptr, bitmapPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    if (!bitmap) return {};
    BITMAP info = {};
    GetObjectW(bitmap.get(), sizeof(info), &info);
    std::vector<uint32_t> pixels;
    if (!ReadPixels(bitmap.get(), info.bmWidth, info.bmHeight, pixels)) return {};
    RegionCollector collector;
    for (int y = 0; y < info.bmHeight; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * info.bmWidth;
        AddRow(collector, y, info.bmWidth, [row](int x) { return IsWhite(row[x]); });
    }
    return Finished(collector);
}

}  // namespace

win::Region CreateRegionFromMask(const std::wstring& bitmapPath) {
    if (const std::unique_ptr<kit::MappedBitmap> mapped = kit::MappedBitmap::Open(bitmapPath))
        return RegionFromMappedMask(*mapped);
    return RegionFromLoadedMask(bitmapPath);
}

win::Region ScaleRegion(win::Region region, int dpi) {
    if (!region || dpi == kit::kLayoutDpi) return region;
    return win::Region(kit::ScaledRegion(region.get(), dpi));
}

void ShapeWindow(HWND window, win::Region region) {
    // SetWindowRgn takes over the handle only on success, so only then does region give it up.
    if (region && SetWindowRgn(window, region.get(), TRUE) != 0) region.Release();
}

void RoundWindowCorners(HWND window, SIZE corner) {
    // The window rectangle of a minimised window does not describe its restored size, so no region
    // is made from it.
    if (IsIconic(window) || (corner.cx == 0 && corner.cy == 0)) return;
    RECT rc = {};
    GetWindowRect(window, &rc);
    // Window regions are measured from the window's own top left corner, hence 0, 0: an 800 x 600
    // window gives 801 and 601.
    ShapeWindow(window, win::Region(CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1,
                                                       corner.cx, corner.cy)));
}

}  // namespace corvane
