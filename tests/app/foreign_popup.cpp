// Another program's window of the class name the program's own popups use,
// for the test that the program closes only its own: shows one window of
// class "PopupWnd" titled "foreign popup" until it is closed or killed.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    };
    wc.hInstance = instance;
    wc.lpszClassName = L"PopupWnd";
    if (RegisterClassW(&wc) == 0) return 1;
    if (CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"foreign popup", WS_POPUP | WS_VISIBLE, 5, 5, 50,
                        50, nullptr, nullptr, instance, nullptr) == nullptr) {
        return 1;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
