#include "back_buffer.h"

#include <algorithm>

namespace kit {

namespace {

size_t BytesOf(SIZE size) {
    return static_cast<size_t>(size.cx) * size.cy * 4;
}

}  // namespace

HDC BackBuffer::Begin(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (!dc_ || size_.cx < width || size_.cy < height) {
        // A kept buffer grows to hold its old area and the new one, so that a wide and a tall area
        // painted in turn (a key and the line of text about it) do not each make a buffer again.
        SIZE size{std::max<LONG>(size_.cx, width), std::max<LONG>(size_.cy, height)};
        if (BytesOf(size) > kKeptBytes) size = {width, height};
        Make(size.cx, size.cy);
    }
    if (!dc_) return nullptr;
    area_ = area;
    saved_ = SaveDC(dc_.get());
    SetViewportOrgEx(dc_.get(), -area.left, -area.top, nullptr);
    IntersectClipRect(dc_.get(), area.left, area.top, area.right, area.bottom);
    return dc_.get();
}

void BackBuffer::End(HDC window) {
    RestoreDC(dc_.get(), saved_);
    BitBlt(window, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_.get(), 0, 0,
           SRCCOPY);
    if (BytesOf(size_) > kKeptBytes) Release();
}

void BackBuffer::Make(int width, int height) {
    Release();
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    win::Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    win::MemoryDc dc = win::CompatibleDc(nullptr);
    if (!bitmap || !dc) return;
    bitmap_ = std::move(bitmap);
    dc_ = std::move(dc);
    selection_ = std::make_unique<win::SelectedObject>(dc_.get(), bitmap_.get());
    size_ = {width, height};
}

// The selection ends before the DC and the bitmap go.
void BackBuffer::Release() {
    selection_.reset();
    dc_.Reset();
    bitmap_.Reset();
    size_ = {};
}

}  // namespace kit
