// The window messages the kit takes, turned into control events: mouse,
// keys, capture, context menus, timers and the native edits' messages.
#include "corvane_kit/paint_manager.h"

#include <windowsx.h>

#include "corvane_kit/control.h"
#include "corvane_kit/edit.h"
#include "paint_manager_shared.h"

bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
    if (!m_hwnd) return false;
    lRes = 0;
    if (RunFilters(uMsg, wParam, lParam, lRes)) return true;
    if (uMsg == kit::PostedNotifyMessage()) {
        DeliverPosted();
        return true;
    }
    // Mouse positions of client messages, in layout pixels.
    const POINT pt = ToLayout(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    switch (uMsg) {
        case WM_ERASEBKGND:
            lRes = 1;
            return true;
        case WM_PAINT:
            OnPaint();
            return true;
        case WM_PRINTCLIENT:
            PaintTo(reinterpret_cast<HDC>(wParam));
            return true;
        case WM_SIZE:
            NeedUpdate();
            return false;
        case WM_DPICHANGED: {
            // Moved to a monitor of another density: the system suggests where the window
            // goes; its size follows from the layout size at the new scale.
            SetDpi(LOWORD(wParam));
            if (const auto* suggested = reinterpret_cast<const RECT*>(lParam))
                SetWindowPos(m_hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return false;
        }
        case WM_TIMER:
            return OnTimer(wParam);
        case WM_MOUSEMOVE:
            OnMouseMove(pt);
            return false;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return false;
        case WM_MOUSEHOVER:
            m_trackingMouse = false;  // hover tracking ends with this message
            ShowToolTip(FindControl(pt));
            return false;
        case WM_LBUTTONDOWN:
            OnButtonDown(pt, UIEventType::ButtonDown, wParam);
            return false;
        case WM_LBUTTONDBLCLK:
            OnButtonDown(pt, UIEventType::DoubleClick, wParam);
            return false;
        case WM_LBUTTONUP:
            OnButtonUp(pt, wParam);
            return false;
        case WM_RBUTTONDOWN:
            m_mouse = pt;
            SendEvent(FindControl(pt), UIEventType::RightButtonDown, pt, wParam);
            return false;
        case WM_CONTEXTMENU:
            return OnContextMenu(lParam, wParam);
        case WM_MOUSEWHEEL:
            OnWheel(wParam, lParam);
            return false;
        case WM_KEYDOWN:
            OnKeyDown(wParam, lParam);
            return false;
        case WM_KEYUP:
            OnKey(UIEventType::KeyUp, wParam, lParam);
            return false;
        case WM_CHAR:
            OnKey(UIEventType::Char, wParam, lParam);
            return false;
        case WM_CANCELMODE:
            if (GetCapture() == m_hwnd) ReleaseCapture();
            return false;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != m_hwnd) OnCaptureLost();
            return false;
        case WM_SETCURSOR: {
            if (LOWORD(lParam) != HTCLIENT) return false;
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(m_hwnd, &cursor);
            CControlUI* control = FindControl(ToLayout(cursor));
            if (control && control->GetInterface(L"Edit") && control->IsEnabled()) {
                ::SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
                lRes = TRUE;
                return true;
            }
            return false;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (CEditUI* edit = CEditUI::FromNative(reinterpret_cast<HWND>(lParam))) {
                lRes = edit->OnNativeColor(reinterpret_cast<HDC>(wParam));
                return true;
            }
            return false;
        case WM_GETOBJECT:
            lRes = AnswerGetObject(wParam, lParam);
            return lRes > 0;
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE) {
                if (CEditUI* edit = CEditUI::FromNative(reinterpret_cast<HWND>(lParam))) {
                    edit->OnNativeChange();
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

void CPaintManagerUI::OnMouseMove(POINT pt) {
    m_mouse = pt;
    const std::shared_ptr<bool> alive = m_alive;
    CControlUI* under = FindControl(pt);
    // Leave and hover tracking is asked for when the mouse comes in and after a hover ended it,
    // not for every control entered: the call costs more than the paint of a key under Wine, and
    // the system starts the hover time again whenever the mouse moves on, so a control entered
    // gets its own hover time for its tooltip all the same.
    if (!m_trackingMouse) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_HOVER, m_hwnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        m_trackingMouse = true;
    }
    if (under != m_tooltipOwner) HideToolTip();
    if (under != m_hover) {
        CControlUI* old = m_hover;
        m_hover = under;
        SendEvent(old, UIEventType::MouseLeave, pt);
        if (!*alive) return;
        if (m_hover == under) SendEvent(under, UIEventType::MouseEnter, pt);
        if (!*alive) return;
    }
    SendEvent(m_click ? m_click : m_hover, UIEventType::MouseMove, pt);
}

void CPaintManagerUI::OnMouseLeave() {
    // The program may send this message itself to drop the hot state while the mouse stays in
    // the window; the system's tracking then goes on and is not asked for again.
    m_trackingMouse = SystemTracksMouse();
    HideToolTip();
    if (CControlUI* old = m_hover) {
        m_hover = nullptr;
        SendEvent(old, UIEventType::MouseLeave, m_mouse);
    }
}

bool CPaintManagerUI::SystemTracksMouse() const {
    TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
    constexpr DWORD kBoth = TME_LEAVE | TME_HOVER;
    return TrackMouseEvent(&query) && query.hwndTrack == m_hwnd && (query.dwFlags & kBoth) == kBoth;
}

void CPaintManagerUI::OnButtonDown(POINT pt, UIEventType type, WPARAM keys) {
    m_mouse = pt;
    HideToolTip();
    ShowFocusMark(false);
    CControlUI* control = FindControl(pt);
    if (!control) return;
    const std::shared_ptr<bool> alive = m_alive;
    m_click = control;
    ::SetCapture(m_hwnd);
    SetFocus(control);
    if (!*alive || m_click != control) return;
    SendEvent(control, type, pt, keys);
}

void CPaintManagerUI::OnButtonUp(POINT pt, WPARAM keys) {
    m_mouse = pt;
    // Taken before the capture goes, so the capture change below finds no pressed control.
    CControlUI* control = m_click;
    m_click = nullptr;
    if (GetCapture() == m_hwnd) ReleaseCapture();
    SendEvent(control, UIEventType::ButtonUp, pt, keys);
}

void CPaintManagerUI::OnCaptureLost() {
    // Another window took the mouse while a control was pressed: release it without a click.
    CControlUI* control = m_click;
    m_click = nullptr;
    SendEvent(control, UIEventType::ButtonUp, POINT{-1, -1});
}

bool CPaintManagerUI::OnContextMenu(LPARAM lParam, WPARAM wParam) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CControlUI* control = nullptr;
    if (pt.x == -1 && pt.y == -1) {
        // From the keyboard: the menu opens at the focused control.
        control = m_focus;
        if (control) {
            const RECT& rc = control->GetPos();
            pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        } else {
            pt = m_mouse;
        }
    } else {
        ScreenToClient(m_hwnd, &pt);
        pt = ToLayout(pt);
        control = FindControl(pt);
    }
    m_mouse = pt;
    while (control && !control->IsContextMenuUsed()) control = control->GetParent();
    if (!control || !control->IsEnabled()) return false;
    SendNotify(control, L"menu", wParam, lParam);
    return true;
}

void CPaintManagerUI::OnWheel(WPARAM wParam, LPARAM lParam) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(m_hwnd, &pt);
    pt = ToLayout(pt);
    SendEvent(FindControl(pt), UIEventType::ScrollWheel, pt, wParam, lParam);
}

void CPaintManagerUI::OnKey(UIEventType type, WPARAM wParam, LPARAM lParam) {
    SendEvent(m_focus, type, m_mouse, wParam, lParam);
}

bool CPaintManagerUI::OnTimer(UINT_PTR id) {
    for (const TimerEntry& timer : m_timers) {
        if (timer.windowId == id) {
            SendEvent(timer.control, UIEventType::Timer, m_mouse, timer.localId);
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::SendEvent(CControlUI* control, UIEventType type, POINT pt, WPARAM wParam,
                                LPARAM lParam) {
    if (!control) return;
    UIEvent event;
    event.type = type;
    event.sender = control;
    event.ptMouse = pt;
    event.wParam = wParam;
    event.lParam = lParam;
    control->DoEvent(event);
}
