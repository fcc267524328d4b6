/*
 * Makes one picture of one or more windows from their own drawing and writes it as a PNG file.
 * CaptureWindows sizes the picture to the rectangle around all the windows, then DrawInto copies
 * each one in and calls itself for the visible child windows. Places are screen positions less the
 * top-left corner of that rectangle.
 */
#include "tests/app/screens/window_capture.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "skin_files.h"
#include "tests/ui/notify_test_support.h"
#include "win/scoped_win.h"

namespace corvane::screens {
namespace {

RECT ScreenRectOf(HWND window) {
    RECT rc = {};
    GetWindowRect(window, &rc);
    return rc;
}

// The window's shape in its own coordinates; null when it has none.
win::Region ShapeOf(HWND window) {
    win::Region shape(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(window, shape.get()) == ERROR) return {};
    return shape;
}

std::vector<HWND> VisibleChildrenOf(HWND window) {
    std::vector<HWND> children;
    // Goes through direct children only; deeper ones are reached when DrawInto calls itself for
    // each child.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) children.push_back(child);
    return children;
}

// Draws window into picture with its top-left at (left, top), then its
// child windows (a native edit that is being edited draws itself).
void DrawInto(Picture& picture, HWND window, int left, int top) {
    RECT client = {};
    GetClientRect(window, &client);
    const test::PixelSurface surface(client.right, client.bottom);
    UpdateWindow(window);
    PrintWindow(window, surface.dc(), PW_CLIENTONLY);
    const win::Region shape = ShapeOf(window);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const int px = left + x, py = top + y;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            // Pixels outside the shape are left as they are, so what was drawn there earlier shows
            // through.
            if (shape && !PtInRegion(shape.get(), x, y)) continue;
            const COLORREF c = surface.At(x, y);
            // COLORREF keeps red in the lowest byte, the picture keeps blue there: 0x00332211
            // becomes 0xFF112233, with full alpha.
            picture.pixels[static_cast<size_t>(py) * picture.width + px] =
                0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
        }
    }
    for (HWND child : VisibleChildrenOf(window)) {
        RECT rc = {};
        GetWindowRect(child, &rc);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rc), 2);
        DrawInto(picture, child, left + rc.left, top + rc.top);
    }
}

}  // namespace

Picture CaptureWindow(HWND window) {
    return CaptureWindows({window});
}

Picture CaptureWindows(std::initializer_list<HWND> windows) {
    // Reads the first window before the loop, so the list must not be empty.
    RECT bounds = ScreenRectOf(*windows.begin());
    for (HWND window : windows) {
        const RECT rc = ScreenRectOf(window);
        bounds = RECT{std::min(bounds.left, rc.left), std::min(bounds.top, rc.top),
                      std::max(bounds.right, rc.right), std::max(bounds.bottom, rc.bottom)};
    }
    Picture picture;
    picture.width = bounds.right - bounds.left;
    picture.height = bounds.bottom - bounds.top;
    // Zero is fully transparent, and stays wherever no window draws.
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
    // Later windows cover earlier ones, so the lowest comes first. With left edges at 165 and 300,
    // the second is drawn at x = 135.
    for (HWND window : windows) {
        const RECT rc = ScreenRectOf(window);
        DrawInto(picture, window, rc.left - bounds.left, rc.top - bounds.top);
    }
    return picture;
}

bool WritePicture(const Picture& picture, const std::wstring& path) {
    const bool written = kit_test::WritePng(path, picture.width, picture.height, [&](int x, int y) {
        return picture.pixels[static_cast<size_t>(y) * picture.width + x];
    });
    // Printed whether or not the file was written; the return value tells which.
    std::fwprintf(stdout, L"screenshots: %ls\n", path.c_str());
    return written;
}

}  // namespace corvane::screens
