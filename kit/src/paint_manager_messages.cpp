// The window messages the kit takes, turned into control events: mouse,
// keys, capture, context menus, timers and the native edits' messages.
#include "corvane_kit/paint_manager.h"

#include <windowsx.h>

#include <cstdio>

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
        case WM_PAINT: {
            // The window-init of the first paint may end the window and its manager.
            const std::shared_ptr<bool> alive = m_alive;
            OnPaint();
            if (*alive) RunAfterPaint();
            return true;
        }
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
            ShowToolTip(FindControl(pt));
            RestMouse();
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
    if (!m_trackingMouse) TrackMouse(TME_LEAVE | TME_HOVER);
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

namespace {

// The window of this thread whose mouse rests after its hover, and the hook
// that tells its next move.
thread_local CPaintManagerUI* t_resting = nullptr;
thread_local HHOOK t_restHook = nullptr;

}  // namespace

void CPaintManagerUI::TrackMouse(DWORD what) {
    EndRest();
    TRACKMOUSEEVENT track{sizeof(track), what, m_hwnd, HOVER_DEFAULT};
    if (!TrackMouseEvent(&track))
        std::fprintf(stderr, "kit: no mouse tracking (error %lu)\n", GetLastError());
    // Leave alone is asked for until the mouse moves over the window again,
    // whose move then asks for the hover as well.
    m_trackingMouse = (what & TME_HOVER) != 0;
}

void CPaintManagerUI::RestMouse() {
    // Hover tracking ends with its message; the leave tracking that stays
    // is let go while the mouse rests, because under Wine the system follows
    // a tracked mouse with a timer that wakes this thread every hover time
    // for as long as the mouse stays. A hook waits for the mouse's next
    // input anywhere: over the window the tracking is asked for again,
    // elsewhere the leave is told at once.
    m_trackingMouse = false;
    // The thread's tracking is of one window at a time: one still resting is tracked again.
    if (t_resting != nullptr && t_resting != this) t_resting->TrackMouse(TME_LEAVE);
    if (t_restHook == nullptr)
        t_restHook = SetWindowsHookExW(WH_MOUSE_LL, &CPaintManagerUI::OnRestingMouseInput,
                                       GetModuleHandleW(nullptr), 0);
    if (t_restHook == nullptr) {
        std::fprintf(stderr, "kit: no mouse hook (error %lu), leave tracked all along\n", GetLastError());
        return;
    }
    TRACKMOUSEEVENT cancel{sizeof(cancel), TME_CANCEL | TME_LEAVE | TME_HOVER, m_hwnd, 0};
    if (!TrackMouseEvent(&cancel))
        std::fprintf(stderr, "kit: mouse tracking kept (error %lu)\n", GetLastError());
    t_resting = this;
}

void CPaintManagerUI::EndRest() {
    if (t_resting != this) return;
    t_resting = nullptr;
    if (t_restHook != nullptr && !UnhookWindowsHookEx(t_restHook))
        std::fprintf(stderr, "kit: mouse hook kept (error %lu)\n", GetLastError());
    t_restHook = nullptr;
}

LRESULT CALLBACK CPaintManagerUI::OnRestingMouseInput(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && t_resting != nullptr)
        t_resting->OnRestEnded(reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CPaintManagerUI::OnRestEnded(POINT screen) {
    EndRest();
    // The hook sees the input before the system acts on it: a mouse that
    // stays on the window is tracked again (its move message follows and
    // asks for the hover); one that went elsewhere at one jump is told its
    // leave here, as the tracking would have told it.
    if (WindowFromPoint(screen) == m_hwnd) {
        TrackMouse(TME_LEAVE);
    } else if (!PostMessageW(m_hwnd, WM_MOUSELEAVE, 0, 0)) {
        std::fprintf(stderr, "kit: mouse leave not told (error %lu)\n", GetLastError());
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
