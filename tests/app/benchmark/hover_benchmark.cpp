// Hovering over the keyboard map: the time each mouse move costs the main
// window (its handling and the paint of what it changed), against one full
// repaint of the window measured in the same run, and against moves that
// repaint the whole window each time. Run by hand (run-hover-bench.sh); it
// prints p50 and p99 of each and their ratios, and whether both ways leave
// the same picture on the screen.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "storage/program_state.h"

namespace {

using corvane::CCorvaneSEWnd;

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

struct Spread {
    double p50;
    double p99;
};

Spread SpreadOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100]};
}

// A path over the keys of the first five rows, one pixel step after another.
std::vector<POINT> HoverPath() {
    std::vector<POINT> path;
    for (int y = 165; y < 320; y += 24) {
        for (int x = 70; x < 628; x += 3) path.push_back(POINT{x, y});
    }
    return path;
}

std::vector<uint32_t> ScreenPixels(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int width = client.right, height = client.bottom;
    HDC window = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(window);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
    GdiFlush();
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                                 static_cast<const uint32_t*>(bits) + static_cast<size_t>(width) * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, window);
    return pixels;
}

// Every move of the path, each followed by the paint it asked for; with
// wholeWindow, every move repaints the whole window.
std::vector<double> Hover(HWND hwnd, const std::vector<POINT>& path, bool wholeWindow) {
    std::vector<double> samples;
    samples.reserve(path.size());
    for (const POINT& pt : path) {
        const double start = Now();
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        if (wholeWindow) InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        samples.push_back(Now() - start);
    }
    return samples;
}

std::vector<double> FullRepaints(HWND hwnd, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const double start = Now();
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        samples.push_back(Now() - start);
    }
    return samples;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 5;
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    // The program's folder: the skins and the window mask are there.
    const std::wstring folder = HOVER_PROGRAM_FOLDER;
    corvane::SetProgramFolder(folder);
    CPaintManagerUI::SetResourcePath(folder + L"TalvernSkin");

    static CCorvaneSEWnd window;
    HWND hwnd = window.Create(nullptr, L"hover", WS_VISIBLE | WS_POPUP, 0, 0, 0, 1025, 701);
    if (hwnd == nullptr) return 1;
    CPaintManagerUI::PumpMessages();
    UpdateWindow(hwnd);

    const std::vector<POINT> path = HoverPath();
    std::vector<double> narrow, whole, full;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> n = Hover(hwnd, path, false);
        narrow.insert(narrow.end(), n.begin(), n.end());
        const std::vector<double> w = Hover(hwnd, path, true);
        whole.insert(whole.end(), w.begin(), w.end());
        const std::vector<double> f = FullRepaints(hwnd, 100);
        full.insert(full.end(), f.begin(), f.end());
    }

    // Both ways end on the same key; the screen must look the same.
    Hover(hwnd, path, false);
    const std::vector<uint32_t> afterNarrow = ScreenPixels(hwnd);
    Hover(hwnd, path, true);
    const std::vector<uint32_t> afterWhole = ScreenPixels(hwnd);

    const Spread n = SpreadOf(narrow), w = SpreadOf(whole), f = SpreadOf(full);
    std::printf("moves per way: %zu, full repaints: %zu\n", narrow.size(), full.size());
    std::printf("one full repaint (baseline)      p50 %8.1f us  p99 %8.1f us\n", f.p50, f.p99);
    std::printf(
        "move, paint what changed         p50 %8.1f us  p99 %8.1f us  = %.3f / %.3f of a full repaint\n",
        n.p50, n.p99, n.p50 / f.p50, n.p99 / f.p50);
    std::printf(
        "move, repaint the whole window   p50 %8.1f us  p99 %8.1f us  = %.3f / %.3f of a full repaint\n",
        w.p50, w.p99, w.p50 / f.p50, w.p99 / f.p50);
    std::printf("same picture on the screen: %s\n", afterNarrow == afterWhole ? "yes" : "no");
    DestroyWindow(hwnd);
    return 0;
}
