// Hovering over the keyboard map: the time each mouse move costs the main
// window (its handling and the paint of what it changed), against one full
// repaint of the window measured in the same run, and against moves that
// repaint the whole window each time. The moves onto another key (those that
// leave something to repaint) are also set against a plain Win32 window that
// repaints the same rectangles with one BitBlt each, the floor of such a
// paint. Run by hand (run-hover-bench.sh); it prints p50 and p99 of each and
// their ratios, and whether both ways leave the same picture on the screen.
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

// The rectangles of the window's update region.
std::vector<RECT> UpdateRectangles(HWND hwnd) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, region, FALSE);
    std::vector<char> bytes(GetRegionData(region, 0, nullptr));
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    GetRegionData(region, static_cast<DWORD>(bytes.size()), data);
    DeleteObject(region);
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    return std::vector<RECT>(rects, rects + data->rdh.nCount);
}

struct HoverSamples {
    std::vector<double> everyMove;
    std::vector<double> ontoAKey;     // the moves that left something to repaint
    std::vector<RECT> keyRectangles;  // what the first such move repainted
};

// Every move of the path, each followed by the paint it asked for; with
// wholeWindow, every move repaints the whole window. What a move left to
// repaint is looked at off the clock (the look costs a round trip to the
// window server, and the plain window's samples have none).
HoverSamples Hover(HWND hwnd, const std::vector<POINT>& path, bool wholeWindow) {
    HoverSamples samples;
    samples.everyMove.reserve(path.size());
    for (const POINT& pt : path) {
        const double start = Now();
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        const double handled = Now();
        const bool changed = GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
        if (changed && samples.keyRectangles.empty()) samples.keyRectangles = UpdateRectangles(hwnd);
        const double painting = Now();
        if (wholeWindow) InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        const double elapsed = (handled - start) + (Now() - painting);
        samples.everyMove.push_back(elapsed);
        if (changed) samples.ontoAKey.push_back(elapsed);
    }
    return samples;
}

// The baseline window: it paints what is invalid with one BitBlt from a
// picture the size of the main window.
LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static HDC picture = nullptr;
    switch (message) {
        case WM_CREATE: {
            HDC screen = GetDC(hwnd);
            picture = CreateCompatibleDC(screen);
            SelectObject(picture, CreateCompatibleBitmap(screen, 1025, 701));
            ReleaseDC(hwnd, screen);
            PatBlt(picture, 0, 0, 1025, 701, WHITENESS);
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            const RECT& r = paint.rcPaint;
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, picture, r.left, r.top, SRCCOPY);
            EndPaint(hwnd, &paint);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND CreatePlainWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PlainHoverBaseline";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowExW(0, windowClass.lpszClassName, L"plain", WS_POPUP | WS_VISIBLE, 0, 0, 1025,
                                701, nullptr, nullptr, windowClass.hInstance, nullptr);
    UpdateWindow(hwnd);
    return hwnd;
}

// Both windows lie at the same place: the one measured is brought on top, so
// that nothing of its paint is clipped, and left with nothing to repaint.
void BringToTop(HWND hwnd) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CPaintManagerUI::PumpMessages();
    UpdateWindow(hwnd);
}

// The plain window repaints each key rectangle once per sample, as a move
// onto a key repaints the key left and the key entered.
std::vector<double> PlainRepaints(HWND hwnd, const std::vector<RECT>& keys, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const double start = Now();
        for (const RECT& key : keys) InvalidateRect(hwnd, &key, FALSE);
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

    HWND plain = CreatePlainWindow();
    if (plain == nullptr) return 1;

    const std::vector<POINT> path = HoverPath();
    // A pass first, not measured: the first hover also sets the pictures of
    // the key information panel, which no later move changes, and the plain
    // window would repaint those too in the first round. Every round then
    // starts from the key the path ends on.
    BringToTop(hwnd);
    Hover(hwnd, path, false);
    std::vector<double> narrow, onto, whole, full, plainKeys;
    for (int round = 0; round < rounds; ++round) {
        BringToTop(hwnd);
        const HoverSamples n = Hover(hwnd, path, false);
        narrow.insert(narrow.end(), n.everyMove.begin(), n.everyMove.end());
        onto.insert(onto.end(), n.ontoAKey.begin(), n.ontoAKey.end());
        BringToTop(plain);
        const std::vector<double> p =
            PlainRepaints(plain, n.keyRectangles, static_cast<int>(n.ontoAKey.size()));
        plainKeys.insert(plainKeys.end(), p.begin(), p.end());
        BringToTop(hwnd);
        const HoverSamples w = Hover(hwnd, path, true);
        whole.insert(whole.end(), w.everyMove.begin(), w.everyMove.end());
        const std::vector<double> f = FullRepaints(hwnd, 100);
        full.insert(full.end(), f.begin(), f.end());
    }
    if (onto.empty()) return 1;

    BringToTop(hwnd);
    // Both ways end on the same key; the screen must look the same.
    Hover(hwnd, path, false);
    const std::vector<uint32_t> afterNarrow = ScreenPixels(hwnd);
    Hover(hwnd, path, true);
    const std::vector<uint32_t> afterWhole = ScreenPixels(hwnd);

    const Spread n = SpreadOf(narrow), w = SpreadOf(whole), f = SpreadOf(full);
    const Spread o = SpreadOf(onto), p = SpreadOf(plainKeys);
    std::printf("moves per way: %zu, onto a key: %zu, full repaints: %zu\n", narrow.size(), onto.size(),
                full.size());
    std::printf("plain window, two key rectangles p50 %8.1f us  p99 %8.1f us\n", p.p50, p.p99);
    std::printf(
        "move onto a key                  p50 %8.1f us  p99 %8.1f us  = %.2fx / %.2fx the plain window\n",
        o.p50, o.p99, o.p50 / p.p50, o.p99 / p.p99);
    std::printf("one full repaint (baseline)      p50 %8.1f us  p99 %8.1f us\n", f.p50, f.p99);
    std::printf(
        "move, paint what changed         p50 %8.1f us  p99 %8.1f us  = %.3f / %.3f of a full repaint\n",
        n.p50, n.p99, n.p50 / f.p50, n.p99 / f.p50);
    std::printf(
        "move, repaint the whole window   p50 %8.1f us  p99 %8.1f us  = %.3f / %.3f of a full repaint\n",
        w.p50, w.p99, w.p50 / f.p50, w.p99 / f.p50);
    std::printf("same picture on the screen: %s\n", afterNarrow == afterWhole ? "yes" : "no");
    DestroyWindow(plain);
    DestroyWindow(hwnd);
    return 0;
}
