/*
 * Builds a window region from a mask picture. The bitmap is read as 32-bit pixels, each row is
 * split into runs of non-white pixels, and each run becomes a rectangle one pixel high.
 * RegionCollector gathers these in a reusable buffer and merges them into the region in batches;
 * Finish must be called to add the last, partly filled batch and obtain the handle.
 */
#include "ui/screens/window_region.h"

#include <cstdint>
#include <vector>

namespace corvane {
namespace {

// Rectangles are collected in region data that grows by this many, and
// turned into a region every kFlushEvery rectangles: region data with very
// many rectangles is slow to build in one piece.
constexpr DWORD kGrowBy = 100;
// A multiple of kGrowBy: the buffer grows at most 20 times, then a flush empties it and its memory
// is used again.
constexpr DWORD kFlushEvery = 2000;

class RegionCollector {
  public:
    void AddRun(LONG left, LONG right, LONG y) {
        if (count_ == capacity_) Grow();
        // Fetched after Grow, since resizing may move the buffer.
        RECT* rects = reinterpret_cast<RECT*>(Header()->Buffer);
        // Right and bottom are exclusive: pixels 3 to 5 of row 7 become {3, 7, 6, 8}.
        rects[count_++] = RECT{left, y, right, y + 1};
        if (count_ == kFlushEvery) Flush();
    }

    // Ownership of the region passes to the caller; it is null when no run was added.
    HRGN Finish() {
        Flush();
        return region_;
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
        HRGN part =
            ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof(RGNDATAHEADER) + count_ * sizeof(RECT)), data);
        // The first batch becomes the region itself; later ones are merged into it and then
        // deleted.
        if (region_ == nullptr) {
            region_ = part;
        } else if (part != nullptr) {
            CombineRgn(region_, region_, part, RGN_OR);
            DeleteObject(part);
        }
        count_ = 0;
    }

    std::vector<uint8_t> buffer_;
    DWORD capacity_ = 0;
    DWORD count_ = 0;
    HRGN region_ = nullptr;
};

bool IsWhite(uint32_t bgra) {
    // The top byte is masked off because it carries no colour in 32-bit BI_RGB pixels.
    return (bgra & 0x00FFFFFF) == 0x00FFFFFF;
}

// The bitmap's pixels as 32-bit values, top row first.
bool ReadPixels(HBITMAP bitmap, int width, int height, std::vector<uint32_t>& pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for the top row first, so a row's index is also its y in the region.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return rows == height;
}

}  // namespace

HRGN CreateRegionFromMask(const std::wstring& bitmapPath) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, bitmapPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (bitmap == nullptr) return nullptr;
    BITMAP info = {};
    GetObjectW(bitmap, sizeof(info), &info);
    std::vector<uint32_t> pixels;
    const bool read = ReadPixels(bitmap, info.bmWidth, info.bmHeight, pixels);
    DeleteObject(bitmap);
    if (!read) return nullptr;

    RegionCollector collector;
    for (int y = 0; y < info.bmHeight; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * info.bmWidth;
        for (int x = 0; x < info.bmWidth;) {
            if (IsWhite(row[x])) {
                ++x;
                continue;
            }
            // In a row of five pixels where only 2 and 3 are not white, start is 2 and x stops at
            // 4, one past the run.
            const int start = x;
            while (x < info.bmWidth && !IsWhite(row[x])) ++x;
            collector.AddRun(start, x, y);
        }
    }
    HRGN region = collector.Finish();
    // An all-white mask gives an empty region, which keeps it distinct from the null of a failed
    // load.
    return region != nullptr ? region : CreateRectRgn(0, 0, 0, 0);
}

}  // namespace corvane
