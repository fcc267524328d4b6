// The start-up benchmark's baseline: the least a Win32 program does to show
// a window of the main window's size and title, centred on the screen and
// painted with one fill, until it is closed. It marks the steps of its start
// that the program marks too (win/start_marks.h).
#include <windows.h>

#include "win/start_marks.h"

namespace {

constexpr const wchar_t* kTitle = L" Orvex Talvern Utility ";
constexpr int kWidth = 1025;
constexpr int kHeight = 701;

LRESULT CALLBACK MinimalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            win::MarkStart("window create message");
            return 0;
        case WM_PAINT: {
            win::MarkStart("paint");
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            win::MarkStart("paint begun");
            FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            win::MarkStart("paint drawn");
            EndPaint(hwnd, &paint);
            win::MarkStart("paint ended");
            win::FlushStartMarks();
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    win::MarkStart("entry");
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = MinimalProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"MinimalWindow";
    RegisterClassW(&windowClass);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    CreateWindowExW(0, windowClass.lpszClassName, kTitle, WS_POPUP | WS_VISIBLE, x, y, kWidth, kHeight,
                    nullptr, nullptr, instance, nullptr);
    win::MarkStart("window created");
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
