// Helpers for the tray and profile display tests: a recording notification
// area, a plain window that hands its messages to a test, a message pump
// with a deadline and bitmap files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvane_kit/paint_manager.h"
#include "ui/tray/tray_icon.h"
#include "win/scoped_win.h"

namespace corvane::test {

// Keeps its own copy of the record, so a test can still read it after the caller has changed or
// dropped the original. Handles inside are copied as values only.
struct NotifyRequest {
    DWORD message;
    NOTIFYICONDATAW record;
};

class RecordingNotifyArea final : public NotifyAreaShell {
  public:
    // Reports success for every request, so the code under test carries on as if the shell had
    // accepted it.
    bool NotifyIcon(DWORD message, const NOTIFYICONDATAW& record) override {
        requests.push_back({message, record});
        return true;
    }
    std::vector<NotifyRequest> requests;
};

// A top-level window, hidden at first, whose messages go to a handler
// first; the handler returns true when it answered the message.
class TestWindow {
  public:
    using Handler = std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)>;

    // CreateWindowExW sends messages before it returns. The handler is already in place for them,
    // but hwnd() is still null at that point, so a handler must use neither hwnd() nor anything
    // set up after the construction.
    explicit TestWindow(Handler handler = nullptr) : handler_(std::move(handler)) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &TestWindow::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"CorvaneNotifyTestWindow";
        // For a second TestWindow in the same process this call fails because the class exists
        // already; the result is ignored and the registered class is used.
        RegisterClassExW(&wc);
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"notify test", WS_POPUP, 10, 10, 200, 100, nullptr,
                                nullptr, wc.hInstance, this);
    }
    // The handler still receives the messages of the destruction, since handler_ is destroyed only
    // after this body.
    ~TestWindow() { DestroyWindow(hwnd_); }
    // The window stores this object's address, so a copy would leave messages going to the first
    // object and destroy the window twice.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // The object's address arrives with the creation data and is stored here for later
        // messages. Any message that comes earlier finds a null pointer and gets the default
        // handling.
        if (message == WM_NCCREATE) {
            SetWindowLongPtrW(
                hwnd, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        LRESULT result = 0;
        if (self != nullptr && self->handler_ && self->handler_(message, wParam, lParam, result))
            return result;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    Handler handler_;
    HWND hwnd_ = nullptr;
};

// Dispatches messages until done() holds or the time is up; done()'s last answer.
inline bool PumpMessagesUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!done()) {
        // done() is asked before the clock, so a condition that already holds succeeds even with a
        // wait of 0 milliseconds.
        if (GetTickCount64() >= deadline) return false;
        // Wakes at the latest after 10 ms, so a condition that changes without a message is still
        // noticed, and the loop does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        CPaintManagerUI::RunSignalledWaits();
        MSG msg;
        // Empties the queue before done() is asked again; the deadline is not looked at in
        // between.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

// A 24-bit bitmap file whose pixel colours come from colour(x, y).
inline void WriteBitmapFile(const std::wstring& path, int width, int height,
                            const std::function<COLORREF(int, int)>& colour) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
    // (15 + 3) & ~3 = 16.
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t imageSize = static_cast<uint32_t>(stride * height);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // A 24-bit bitmap has no colour table, so the pixels follow the two headers directly.
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + imageSize;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;  // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = imageSize;
    std::vector<char> pixels(imageSize, 0);
    for (int y = 0; y < height; ++y) {
        // Row 0 of the picture goes last in the file: with a height of 90 it starts at 89 *
        // stride.
        char* row = pixels.data() + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            // The file holds blue, green, red, the reverse of the order in RGB().
            row[x * 3 + 0] = static_cast<char>(GetBValue(c));
            row[x * 3 + 1] = static_cast<char>(GetGValue(c));
            row[x * 3 + 2] = static_cast<char>(GetRValue(c));
        }
    }
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

// A 32-bit top-down drawing surface whose pixels a test reads back.
class PixelSurface {
  public:
    PixelSurface(int width, int height) : width_(width), dc_(win::CompatibleDc(nullptr)) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory, which At() relies on when it indexes
        // by y * width_.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap_.Reset(
            CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
        selected_ = std::make_unique<win::SelectedObject>(dc_.get(), bitmap_.get());
    }
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    HDC dc() const { return dc_.get(); }
    COLORREF At(int x, int y) const {
        // GDI may batch drawing calls; without the flush the bits could be read before the drawing
        // has reached them.
        GdiFlush();
        // 32-bit rows need no padding. Nothing checks the range, so x and y must lie inside the
        // surface.
        const uint32_t p = bits_[y * width_ + x];
        // The surface keeps red in the high byte of the three, a COLORREF in the low one, hence
        // the shifts.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Right and bottom are exclusive, and only exact matches count, so pixels blended at the edges
    // of text are left out.
    int CountInside(const RECT& rc, COLORREF colour) const {
        int count = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) count += At(x, y) == colour ? 1 : 0;
        return count;
    }

  private:
    int width_;
    win::MemoryDc dc_;
    win::Bitmap bitmap_;
    std::unique_ptr<win::SelectedObject>
        selected_;  // declared last: the DC's own bitmap is back before bitmap_ goes
    // Points into memory that belongs to bitmap_ and is gone with it; never freed here.
    uint32_t* bits_ = nullptr;
};

}  // namespace corvane::test
