/*
 * Ties a Win32 window to a C++ object. Create registers the class, either fresh or on top of an
 * existing one, and passes the object through CreateWindowExW; WindowProc stores that pointer in
 * GWLP_USERDATA on WM_NCCREATE and looks it up for later messages. Dispatch then calls the virtual
 * HandleMessage, whose base version passes the message on to m_OldWndProc. On WM_NCDESTROY the
 * link is cut and OnFinalMessage runs, so m_hWnd is null once the window is gone.
 */
#include "corvane_kit/window.h"

#include <string>

#include "corvane_kit/paint_manager.h"

CWindowWnd::CWindowWnd() = default;

CWindowWnd::~CWindowWnd() = default;

const wchar_t* CWindowWnd::GetSuperClassName() const {
    return nullptr;
}

UINT CWindowWnd::GetClassStyle() const {
    return 0;
}

void CWindowWnd::OnFinalMessage(HWND) {}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(m_OldWndProc, m_hWnd, uMsg, wParam, lParam);
}

bool CWindowWnd::RegisterWindowClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = GetClassStyle();
    wc.lpfnWndProc = &CWindowWnd::WindowProc;
    wc.hInstance = CPaintManagerUI::GetInstance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = GetWindowClassName();
    if (RegisterClassExW(&wc)) return true;
    // A class that is already registered, as by an earlier window of the same kind, counts as
    // success; the settings of that first registration stay in force.
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CWindowWnd::RegisterSuperclass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(nullptr, GetSuperClassName(), &wc) &&
        !GetClassInfoExW(CPaintManagerUI::GetInstance(), GetSuperClassName(), &wc))
        return false;
    // Read before SuperclassProc overwrites it, and stored even when the class turns out to exist
    // already, because each object needs the original procedure for HandleMessage.
    m_OldWndProc = wc.lpfnWndProc;
    wc.lpfnWndProc = &CWindowWnd::SuperclassProc;
    wc.hInstance = CPaintManagerUI::GetInstance();
    wc.lpszClassName = GetWindowClassName();
    if (RegisterClassExW(&wc)) return true;
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CWindowWnd::Create(HWND hwndParent, const wchar_t* pstrName, DWORD dwStyle, DWORD dwExStyle, int x,
                        int y, int cx, int cy, HMENU hMenu) {
    // Set before creation, since CreateWindowExW already sends messages that reach HandleMessage;
    // RegisterSuperclass replaces it with the existing class's procedure.
    m_OldWndProc = DefWindowProcW;
    const bool registered = GetSuperClassName() ? RegisterSuperclass() : RegisterWindowClass();
    if (!registered) return nullptr;
    m_hWnd = CreateWindowExW(dwExStyle, GetWindowClassName(), pstrName, dwStyle, x, y, cx, cy, hwndParent,
                             hMenu, CPaintManagerUI::GetInstance(), this);
    return m_hWnd;
}

void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus) {
    if (!IsWindow(m_hWnd)) return;
    ::ShowWindow(m_hWnd, bShow ? (bTakeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

void CWindowWnd::Close(UINT nRet) {
    // Posted, so the call returns before the window has closed; nRet travels as the wParam of
    // WM_CLOSE.
    if (IsWindow(m_hWnd)) ::PostMessageW(m_hWnd, WM_CLOSE, nRet, 0);
}

void CWindowWnd::CenterWindow() {
    if (!IsWindow(m_hWnd)) return;
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    HWND owner = GetWindow(m_hWnd, GW_OWNER);
    if (!owner) owner = GetParent(m_hWnd);
    // A hidden or minimised owner gives no useful place to centre on, so the work area is used
    // instead.
    const bool overOwner = owner && IsWindowVisible(owner) && !IsIconic(owner);
    // The work area of the owner's monitor, or of the primary monitor for a window of its own.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    HMONITOR screen = overOwner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    GetMonitorInfoW(screen, &monitor);
    const RECT area = monitor.rcWork;
    RECT center = area;
    if (overOwner) GetWindowRect(owner, &center);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // An owner spanning 100 to 900 and a window 400 wide give 500 - 200 = 300.
    int left = (center.left + center.right) / 2 - width / 2;
    int top = (center.top + center.bottom) / 2 - height / 2;
    if (left + width > area.right) left = area.right - width;
    if (top + height > area.bottom) top = area.bottom - height;
    // Left and top are corrected last, so a window larger than the work area keeps its top left
    // corner visible.
    if (left < area.left) left = area.left;
    if (top < area.top) top = area.top;
    SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::ResizeClient(int cx, int cy) {
    if (!IsWindow(m_hWnd)) return;
    RECT rc{0, 0, cx, cy};
    // Grows the client size by the frame and menu. With borders of 8 and a top edge of 31, 300 by
    // 200 becomes -8, -31, 308, 208, so the subtractions below give 316 by 239.
    AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)),
                       GetMenu(m_hWnd) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
    SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::Dispatch(CWindowWnd* self, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Messages can arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, when no object is linked
    // to the window yet.
    if (!self) return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    if (uMsg != WM_NCDESTROY) return self->HandleMessage(uMsg, wParam, lParam);
    // The last message: let the object see it, forget the handle, then tell the object.
    const LRESULT result = self->HandleMessage(uMsg, wParam, lParam);
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    self->m_hWnd = nullptr;
    self->OnFinalMessage(hWnd);
    return result;
}

LRESULT CALLBACK CWindowWnd::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CWindowWnd* self = nullptr;
    if (uMsg == WM_NCCREATE) {
        self = static_cast<CWindowWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Needed here because HandleMessage runs before CreateWindowExW returns the handle to
        // Create.
        self->m_hWnd = hWnd;
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    }
    return Dispatch(self, hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::SuperclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return WindowProc(hWnd, uMsg, wParam, lParam);
}
