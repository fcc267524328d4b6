/*
 * Maps an uncompressed 24-bit BMP file read-only and draws parts of it straight from the mapping,
 * without a copy of its own. Opening checks the headers and the size of the pixel data, so drawing
 * only has to check its rectangles. The mapping is kept beside the view so that the view can be
 * replaced later.
 */
#include "corvane_kit/mapped_bitmap.h"

#include <cstdio>
#include <cstring>

namespace kit {
namespace {

constexpr WORD kBitmapFileType = 0x4D42;  // "BM"
// Also keeps the size sum in Open within 32 bits: 98304 bytes a row times 32767 rows is below 4
// GB.
constexpr int kLargestSide = 32767;

// A failure gives 0, which Open rejects as too small for the headers.
size_t FileSize(HANDLE file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) return 0;
    return static_cast<size_t>(size.QuadPart);
}

// The row size of a 24-bit BMP: three bytes a pixel, padded to four.
size_t StrideOf(int width) {
    // Width 5 needs 15 bytes: 15 + 3 = 18, rounded down to 16.
    return (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
}

}  // namespace

std::unique_ptr<MappedBitmap> MappedBitmap::Open(const std::wstring& path) {
    const win::Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return nullptr;
    const size_t size = FileSize(file.get());
    if (size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return nullptr;
    win::Handle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping) return nullptr;
    win::MappedView view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view) return nullptr;

    const auto* bytes = static_cast<const uint8_t*>(view.get());
    BITMAPFILEHEADER fileHeader;
    BITMAPINFOHEADER info;
    // Copied out because the info header starts at byte 14, which is not aligned for its 32-bit
    // fields.
    std::memcpy(&fileHeader, bytes, sizeof(fileHeader));
    std::memcpy(&info, bytes + sizeof(fileHeader), sizeof(info));
    // A positive height means bottom-up rows, the order Copy counts on.
    if (fileHeader.bfType != kBitmapFileType || info.biSize < sizeof(BITMAPINFOHEADER) ||
        info.biPlanes != 1 || info.biBitCount != 24 || info.biCompression != BI_RGB || info.biWidth <= 0 ||
        info.biHeight <= 0 || info.biWidth > kLargestSide || info.biHeight > kLargestSide)
        return nullptr;
    const size_t stride = StrideOf(info.biWidth);
    // The offset is tested first so that the subtraction cannot wrap around.
    if (fileHeader.bfOffBits > size ||
        size - fileHeader.bfOffBits < stride * static_cast<size_t>(info.biHeight))
        return nullptr;

    auto bitmap = std::unique_ptr<MappedBitmap>(new MappedBitmap);
    bitmap->bits_ = bytes + fileHeader.bfOffBits;
    bitmap->width_ = info.biWidth;
    bitmap->height_ = info.biHeight;
    bitmap->stride_ = stride;
    bitmap->view_ = std::move(view);
    bitmap->mapping_ = std::move(mapping);
    bitmap->bitsOffset_ = fileHeader.bfOffBits;
    return bitmap;
}

// Maps the new view before giving up the old one, so a failure leaves the picture usable. The
// address may change, so bits_ is worked out again from the stored offset.
void MappedBitmap::LetGoOfPages() {
    win::MappedView fresh(MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, 0));
    if (!fresh) {
        std::fprintf(stderr, "kit: no new view of a picture (error %lu), the old one stays\n",
                     GetLastError());
        return;
    }
    view_ = std::move(fresh);
    bits_ = static_cast<const uint8_t*>(view_.get()) + bitsOffset_;
}

// Copies pixels one for one, without scaling; a part reaching outside the picture draws nothing.
void MappedBitmap::Copy(HDC hdc, const RECT& to, const RECT& from, const RECT& clip) const {
    RECT visible;
    if (to.right <= to.left || to.bottom <= to.top || from.right <= from.left || from.bottom <= from.top)
        return;
    if (!IntersectRect(&visible, &to, &clip)) return;
    // What the clip cuts off shifts the source equally: to.left 10 and visible.left 30 start 20
    // pixels further in.
    const int x = from.left + (visible.left - to.left);
    const int top = from.top + (visible.top - to.top);
    const int width = visible.right - visible.left, rows = visible.bottom - visible.top;
    if (x < 0 || top < 0 || x + width > width_ || top + rows > height_) return;
    // The file keeps its rows bottom-up: describe just the rows copied, so
    // the whole of the described block is the source.
    BITMAPINFO block{};
    block.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, rows, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // For height 100, top 10 and 20 rows, the block starts at stored row 70, which holds picture
    // row 29.
    const uint8_t* firstRow = bits_ + static_cast<size_t>(height_ - top - rows) * stride_;
    StretchDIBits(hdc, visible.left, visible.top, width, rows, x, 0, width, rows, firstRow, &block,
                  DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace kit
