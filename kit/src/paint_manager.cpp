// The paint manager of one window: its life and the window it serves.
#include "corvane_kit/paint_manager.h"

#include <algorithm>

#include "back_buffer.h"
#include "corvane_kit/dpi.h"
#include "corvane_kit/control.h"
#include "paint_manager_shared.h"

// A function-local static is built on the first call, whatever order other globals are built in.
// The pointers are borrowed: Init adds a manager and its destructor takes it out.
std::vector<CPaintManagerUI*>& kit::LiveManagers() {
    static std::vector<CPaintManagerUI*> managers;
    return managers;
}

CPaintManagerUI::CPaintManagerUI()
    : m_backBuffer(std::make_unique<kit::BackBuffer>()), m_alive(std::make_shared<bool>(true)) {}

// The shared flag goes false first: a method that copied m_alive before sending an event tests it
// afterwards and returns without touching a member of the dead manager.
CPaintManagerUI::~CPaintManagerUI() {
    *m_alive = false;
    EndRest();
    DisconnectAccessible();
    CControlUI* root = m_root;
    // Cleared before the delete, so a FindControl made while the tree comes down finds no root
    // instead of a half-destroyed one.
    m_root = nullptr;
    delete root;
    for (const TimerEntry& timer : m_timers) {
        if (IsWindow(m_hwnd)) ::KillTimer(m_hwnd, timer.windowId);
    }
    if (m_tooltip) DestroyWindow(m_tooltip);
    auto& managers = kit::LiveManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void CPaintManagerUI::Init(HWND hwnd) {
    m_hwnd = hwnd;
    m_dpi = kit::WindowDpi(hwnd);
    auto& managers = kit::LiveManagers();
    // Init may run again for the same manager; the search keeps it in the list once.
    if (std::find(managers.begin(), managers.end(), this) == managers.end()) managers.push_back(this);
    if (m_initSize.cx > 0 && m_initSize.cy > 0) SetInitSize(m_initSize.cx, m_initSize.cy);
}

// Takes ownership of root: it is deleted when another root replaces it, or in the destructor.
// Attaching the current root again keeps it but still resets hover, press and focus.
bool CPaintManagerUI::AttachDialog(CControlUI* root) {
    if (!root) return false;
    if (m_root && m_root != root) {
        CControlUI* old = m_root;
        m_root = nullptr;
        delete old;
    }
    // Set directly, without leave or focus events, because the controls they named may have just
    // been deleted.
    m_hover = m_click = m_focus = nullptr;
    m_root = root;
    m_root->SetManager(this, nullptr);
    NeedUpdate();
    return true;
}

// The size is that of the client area in layout pixels. Before Init it is only stored, and Init
// applies it. With a window of 416x339 around a client of 400x300 the frame is 16x39, so a layout
// size of 400x300 at one and a half times scale gives a window of 616x489.
void CPaintManagerUI::SetInitSize(int cx, int cy) {
    m_initSize = {cx, cy};
    if (!m_hwnd || cx <= 0 || cy <= 0) return;
    RECT client{};
    GetClientRect(m_hwnd, &client);
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    const int frameX = (window.right - window.left) - (client.right - client.left);
    const int frameY = (window.bottom - window.top) - (client.bottom - client.top);
    const SIZE size = ToClient(SIZE{cx, cy});
    SetWindowPos(m_hwnd, nullptr, 0, 0, size.cx + frameX, size.cy + frameY,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CPaintManagerUI::SetDpi(int dpi) {
    if (dpi <= 0 || dpi == m_dpi) return;
    m_dpi = dpi;
    HideToolTip();
    if (m_initSize.cx > 0 && m_initSize.cy > 0) SetInitSize(m_initSize.cx, m_initSize.cy);
    NeedUpdate();
    // Native children (edits) move to their place at the new scale now.
    LayoutIfNeeded();
}

POINT CPaintManagerUI::ToLayout(POINT client) const {
    return POINT{kit::ToLayout(client.x, m_dpi), kit::ToLayout(client.y, m_dpi)};
}

POINT CPaintManagerUI::ToClient(POINT layout) const {
    return POINT{kit::ToPhysical(layout.x, m_dpi), kit::ToPhysical(layout.y, m_dpi)};
}

RECT CPaintManagerUI::ToClient(const RECT& layout) const {
    return kit::ToPhysical(layout, m_dpi);
}

SIZE CPaintManagerUI::ToClient(SIZE layout) const {
    return SIZE{kit::ToPhysical(layout.cx, m_dpi), kit::ToPhysical(layout.cy, m_dpi)};
}

// From 256 up the window loses its layered style altogether; 255 keeps the style at full alpha,
// and negative values count as 0.
void CPaintManagerUI::SetOpacity(int opacity) {
    m_opacity = opacity;
    if (!m_hwnd) return;
    const LONG_PTR exStyle = GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE);
    if (opacity >= 256) {
        if (exStyle & WS_EX_LAYERED) SetWindowLongPtrW(m_hwnd, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
        return;
    }
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(m_hwnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hwnd, 0, static_cast<BYTE>(std::clamp(opacity, 0, 255)), LWA_ALPHA);
}
