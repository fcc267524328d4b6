#pragma once
// The memory a window paints into before the result goes to the screen in
// one copy, so no half-drawn state ever shows. It covers only the area being
// painted, not the whole window: a hover repaints two key rectangles, and a
// buffer of the client size would hold a whole window of 32-bit pixels
// (2.8 MB for the main window) for the life of a program that mostly sits in
// the tray. A small buffer is kept for the next paint; one beyond
// kKeptBytes (a full-window paint: the start, a page change) is let go once
// its picture is on the screen.
#include <windows.h>

#include <memory>

#include "win/scoped_win.h"

namespace kit {

class BackBuffer {
  public:
    // The memory DC, its origin moved so that area's top-left corner lands on
    // the buffer's; null when the buffer cannot be made. Drawing happens in
    // the window's own coordinates.
    HDC Begin(const RECT& area);
    // Copies the area to the window's DC and lets a large buffer go.
    void End(HDC window);

    static constexpr size_t kKeptBytes = 256 * 1024;

  private:
    void Make(int width, int height);
    void Release();

    win::Bitmap bitmap_;
    win::MemoryDc dc_;
    std::unique_ptr<win::SelectedObject> selection_;
    SIZE size_{};
    RECT area_{};
    int saved_ = 0;
};

}  // namespace kit
