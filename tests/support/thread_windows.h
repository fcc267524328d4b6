// The windows a test's own thread shows, and waiting for one to go.
#pragma once

#include <windows.h>

#include <vector>

#include "corvane_kit/paint_manager.h"

namespace corvane::test {

// The visible windows of this thread whose class is className.
inline std::vector<HWND> WindowsOfClass(const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 63);
            if (wcscmp(name, s->className) == 0 && IsWindowVisible(hwnd)) s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first of them, null when there is none.
inline HWND FirstWindowOfClass(const wchar_t* className) {
    const std::vector<HWND> found = WindowsOfClass(className);
    return found.empty() ? nullptr : found.front();
}

// Handles this thread's messages until window is gone (popups close through
// posted messages), for up to ten seconds on a busy machine.
inline void PumpUntilGone(HWND window) {
    const ULONGLONG end = GetTickCount64() + 10000;
    while (IsWindow(window) && GetTickCount64() < end) {
        CPaintManagerUI::PumpMessages();
        Sleep(5);
    }
    CPaintManagerUI::PumpMessages();
}

}  // namespace corvane::test
