#include "app/corvane_wnd.h"

#include "model/device_library.h"

namespace corvane {

CCorvaneSEWnd::~CCorvaneSEWnd() {
    Shutdown();
}

void CCorvaneSEWnd::Shutdown() {
    // The keyboard learns that no recording runs any more.
    guiState[0] = 0;
    if (library_ != nullptr)
        library_->SetCurrGuiState(guiState.data(), static_cast<uint32_t>(guiState.size()));
}

HWND CCorvaneSEWnd::Create(HINSTANCE instance, const wchar_t* title, DWORD style, int width, int height) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = GetClassStyle();
    wc.lpfnWndProc = &CCorvaneSEWnd::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = GetWindowClassName();
    RegisterClassExW(&wc);
    return CreateWindowExW(0, GetWindowClassName(), title, style, 0, 0, width, height, nullptr, nullptr,
                           instance, this);
}

void CCorvaneSEWnd::CenterWindow() {
    RECT window = {};
    GetWindowRect(hwnd_, &window);
    RECT area = {};
    if (HWND owner = GetWindow(hwnd_, GW_OWNER)) {
        GetWindowRect(owner, &area);
    } else {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (x + width > work.right) x = work.right - width;
    if (y + height > work.bottom) y = work.bottom - height;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CCorvaneSEWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CCorvaneSEWnd* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<CCorvaneSEWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<CCorvaneSEWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT CCorvaneSEWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_CLOSE:
            // Closing from outside does nothing; the program ends through
            // its own commands or the system menu.
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                PostQuitMessage(0);
                return 0;
            }
            break;
        case kShowWindowMessage:
            windowShown = 1;
            ShowWindow(hwnd_, SW_SHOWNORMAL);
            SetForegroundWindow(hwnd_);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace corvane
