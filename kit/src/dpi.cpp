#include "corvane_kit/dpi.h"

#include <vector>

#include "win/scoped_win.h"

namespace kit {

int WindowDpi(HWND hwnd) {
    // Present from Windows 10 on; Windows 7 and 8 have one density for every monitor.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr && hwnd != nullptr) {
        if (const UINT dpi = getDpiForWindow(hwnd); dpi > 0) return static_cast<int>(dpi);
    }
    const win::WindowDc screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : kLayoutDpi;
}

HRGN ScaledRegion(HRGN layout, int dpi) {
    if (layout == nullptr) return nullptr;
    const DWORD size = GetRegionData(layout, 0, nullptr);
    if (size == 0) return nullptr;
    std::vector<char> bytes(size);
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (GetRegionData(layout, size, data) != size) return nullptr;
    // Each rectangle's edges rounded alone, so rectangles that touch still touch.
    auto* rects = reinterpret_cast<RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) rects[i] = ToPhysical(rects[i], dpi);
    data->rdh.rcBound = ToPhysical(data->rdh.rcBound, dpi);
    return ExtCreateRegion(nullptr, size, data);
}

}  // namespace kit
