// Paint cost of a key-page-sized window: a full repaint of a 1025 x 701 window with
// 150 picture controls, and the repaint after the mouse moves onto one key-sized
// control, each as a ratio to one BitBlt of the whole window measured in the same run.
//   kit_paint_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit_driver.h"
#include "skin_files.h"
#include "tests/support/bench_timing.h"
#include "win/scoped_win.h"

namespace {

// The 150 keys form 10 rows of 15. The last one, key 149, ends at x 902 and y 621, so the whole
// grid fits inside the window.
constexpr int kWidth = 1025, kHeight = 701, kKeys = 150;

using corvane::test::Now;

RECT KeyRect(int i) {
    // Keys sit 60 pixels apart in both directions. For i = 16, column and row are both 1, giving
    // the rectangle 100, 120, 122, 141.
    const int column = i % 15, row = i / 15;
    const LONG left = 40 + column * 60, top = 60 + row * 60;
    return RECT{left, top, left + 22, top + 21};
}

std::wstring Layout() {
    std::wstring xml = L"<Window size=\"1025,701\"><Container bkimage=\"file='page.bmp'\">";
    for (int i = 0; i < kKeys; ++i) {
        const RECT r = KeyRect(i);
        // The same four numbers serve as position and as source rectangle, so each key shows the
        // part of a page-sized picture that lies under it, at its original size.
        const std::wstring source = std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
                                    std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom);
        xml += L"<Option name=\"key" + std::to_wstring(i) + L"\" group=\"keys\" float=\"true\" pos=\"" +
               source + L"\" normalimage=\"file='keys.bmp' source='" + source +
               L"'\" hotimage=\"file='keyshot.bmp' source='" + source + L"'\" />";
    }
    return xml + L"</Container></Window>";
}

void PrepareSkin() {
    const std::wstring folder = kit_test::MakeSkinFolder(L"bench");
    // The folder must be written and set as resource path before the window opens, because the
    // layout refers to these pictures by bare file name. In page.bmp the term x * 7 + y reaches at
    // most 7868, so it changes colour bytes and leaves the alpha byte at 0xFF.
    kit_test::WriteBmp(folder + L"page.bmp", kWidth, kHeight,
                       [](int x, int y) { return 0xFF000000u | (x * 7 + y); });
    kit_test::WriteBmp(folder + L"keys.bmp", kWidth, kHeight,
                       [](int x, int y) { return 0xFF202020u + (x ^ y); });
    kit_test::WriteBmp(folder + L"keyshot.bmp", kWidth, kHeight,
                       [](int x, int y) { return 0xFFFF0000u | (x & y); });
    CPaintManagerUI::SetResourcePath(folder);
}

double TimeBlits(HWND hwnd, int rounds) {
    const win::WindowDc window(hwnd);
    const win::MemoryDc memory = win::CompatibleDc(window.get());
    const win::Bitmap bitmap(CreateCompatibleBitmap(window.get(), kWidth, kHeight));
    // Locals are destroyed in reverse order, so the selection ends before the bitmap and the
    // memory DC it refers to go away. Keep this order of declarations.
    const win::SelectedObject selected(memory.get(), bitmap.get());
    PatBlt(memory.get(), 0, 0, kWidth, kHeight, WHITENESS);
    const double start = Now();
    for (int i = 0; i < rounds; ++i) {
        BitBlt(window.get(), 0, 0, kWidth, kHeight, memory.get(), 0, 0, SRCCOPY);
        // GDI may queue drawing calls per thread. Flushing in every round keeps their cost inside
        // the timed span, here and in the paint loops.
        GdiFlush();
    }
    return (Now() - start) / rounds;
}

double TimeFullPaints(HWND hwnd, int rounds) {
    const double start = Now();
    for (int i = 0; i < rounds; ++i) {
        InvalidateRect(hwnd, nullptr, FALSE);
        // UpdateWindow has the paint message handled at once. Without it, the invalidations of
        // several rounds would merge into a single later paint.
        UpdateWindow(hwnd);
        GdiFlush();
    }
    return (Now() - start) / rounds;
}

// The mouse goes back and forth between two keys; every move repaints the key left and the key entered.
double TimeHoverPaints(kit_test::HostWindow& host, int rounds) {
    HWND hwnd = host.GetHWND();
    const POINT a = kit_test::CenterOf(host.Find(L"key16"));
    const POINT b = kit_test::CenterOf(host.Find(L"key17"));
    const double start = Now();
    for (int i = 0; i < rounds; ++i) {
        // Even rounds go to key17 and odd rounds to key16. With an even number of rounds the mouse
        // ends on key16, so the next batch starts with a real move; an odd number would make its
        // first move a repeat without any hot change.
        const POINT& p = (i % 2) ? a : b;
        kit_test::MoveMouse(hwnd, p.x, p.y);
        UpdateWindow(hwnd);
        GdiFlush();
    }
    return (Now() - start) / rounds;
}

// Only the paint: the key's rectangle invalidated and repainted, no input handling.
double TimeRectPaints(HWND hwnd, const RECT& key, int rounds) {
    const double start = Now();
    for (int i = 0; i < rounds; ++i) {
        InvalidateRect(hwnd, &key, FALSE);
        UpdateWindow(hwnd);
        GdiFlush();
    }
    return (Now() - start) / rounds;
}

}  // namespace

using corvane::test::Median;

int wmain(int argc, wchar_t** argv) {
    // Text that is not a number reads as 0 and is raised to the minimum of 10.
    const int rounds = argc > 1 ? std::max(_wtoi(argv[1]), 10) : 200;
    PrepareSkin();
    kit_test::HostWindow host;
    if (!host.Open(Layout(), kWidth, kHeight)) {
        std::fwprintf(stderr, L"layout: %ls\n", host.Error().ToString().c_str());
        return 1;
    }
    kit_test::Pump();
    HWND hwnd = host.GetHWND();
    TimeFullPaints(hwnd, 10);  // warm: pictures loaded and bound
    const RECT key = host.Find(L"key16")->GetPos();
    constexpr int kBatches = 21;
    // Clearing the lowest bit makes the count even, as the hover loop needs. The default of 200
    // gives 200 / 21 = 9, then 8; small inputs end at 2.
    const int perBatch = std::max(rounds / kBatches, 2) & ~1;
    std::vector<double> blit, full, hover, keyOnly, pixel;
    // The five measurements take turns within each batch, so a slow spell of the machine touches
    // all of them, and the medians discard the odd outlier.
    for (int batch = 0; batch < kBatches; ++batch) {
        blit.push_back(TimeBlits(hwnd, perBatch));
        full.push_back(TimeFullPaints(hwnd, perBatch));
        hover.push_back(TimeHoverPaints(host, perBatch));
        keyOnly.push_back(TimeRectPaints(hwnd, key, perBatch));
        // This pixel lies left of and above the first key at 40, 60, so it shows the fixed cost
        // that the key rectangle's time also contains.
        pixel.push_back(TimeRectPaints(hwnd, RECT{2, 2, 3, 3}, perBatch));
    }
    const double base = Median(blit);
    auto report = [&](const wchar_t* what, const std::vector<double>& times, const wchar_t* note) {
        // Times are in seconds per round; 1e6 turns them into microseconds, while the ratio needs
        // no unit.
        const double t = Median(times);
        std::wprintf(L"%-34ls %8.1f us  ratio %5.2f%ls\n", what, t * 1e6, t / base, note);
    };
    std::wprintf(L"%d batches of %d, medians\n", kBatches, perBatch);
    std::wprintf(L"%-34ls %8.1f us  (baseline)\n", L"one BitBlt of the whole window", base * 1e6);
    // The page background plus the 150 keys make 151.
    report(L"full repaint, 151 pictures", full, L"");
    report(L"hover onto a key-sized control", hover, L"  (mouse message, hot change, paint)");
    report(L"repaint of one key rectangle", keyOnly, L"");
    report(L"repaint of one pixel", pixel, L"  (what any paint costs here)");
    return 0;
}
