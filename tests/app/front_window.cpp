// A program to bring to the front: one plain window with the title and at
// the place given on its command line ("title x y"), until it is closed or
// killed. The automatic profiles test starts it under two file names.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 4) return 2;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    };
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"CorvaneFrontWindow";
    if (RegisterClassW(&wc) == 0) return 1;
    const int x = _wtoi(argv[2]);
    const int y = _wtoi(argv[3]);
    if (CreateWindowExW(0, wc.lpszClassName, argv[1], WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, 200, 150,
                        nullptr, nullptr, instance, nullptr) == nullptr) {
        return 1;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
