// The controls of a window: finding them, the focused one, their timers, and
// forgetting a control that goes away.
#include "corvane_kit/paint_manager.h"

#include "corvane_kit/control.h"

CControlUI* CPaintManagerUI::FindControl(std::wstring_view name) const {
    return m_root && !name.empty() ? m_root->FindByName(name) : nullptr;
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
    return m_root ? m_root->FindAt(pt) : nullptr;
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent, std::wstring_view name) const {
    return parent && !name.empty() ? parent->FindByName(name) : nullptr;
}

// Both the old and the new control are told, and either handler may move the focus again or end
// the manager, hence the checks after each call. A control that is null, hidden, disabled or of
// another manager still takes the focus from the old one and leaves none focused.
void CPaintManagerUI::SetFocus(CControlUI* control) {
    if (control == m_focus) return;
    // A child window such as a native edit may hold the keyboard; it is left there, and only focus
    // from elsewhere is brought to the window.
    if (m_hwnd && ::GetFocus() != m_hwnd && control && !IsChild(m_hwnd, ::GetFocus())) ::SetFocus(m_hwnd);
    const std::shared_ptr<bool> alive = m_alive;
    // Must come before m_focus changes, since the mark's rectangle is computed from it.
    InvalidateFocusMark();
    if (CControlUI* old = m_focus) {
        m_focus = nullptr;
        SendEvent(old, UIEventType::KillFocus, m_mouse);
        if (!*alive) return;
        SendNotify(old, L"killfocus");
        if (!*alive) return;
    }
    if (control && control->GetManager() == this && control->IsVisible() && control->IsEnabled()) {
        m_focus = control;
        InvalidateFocusMark();
        SendEvent(control, UIEventType::SetFocus, m_mouse);
        if (!*alive) return;
        if (m_focus == control) RaiseAccessibleEvent(EVENT_OBJECT_FOCUS, control);
        if (m_focus == control) SendNotify(control, L"setfocus");
    }
}

// Ids are local to a control, so two controls may both use 1; each pair gets its own window id.
// Asking again for a known pair restarts its timer with the new interval.
bool CPaintManagerUI::SetTimer(CControlUI* control, UINT id, UINT elapse) {
    if (!m_hwnd || !control) return false;
    for (const TimerEntry& timer : m_timers) {
        if (timer.control == control && timer.localId == id)
            return ::SetTimer(m_hwnd, timer.windowId, elapse, nullptr) != 0;
    }
    const UINT_PTR windowId = m_nextTimerId++;
    if (!::SetTimer(m_hwnd, windowId, elapse, nullptr)) return false;
    m_timers.push_back(TimerEntry{control, id, windowId});
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT id) {
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->control == control && it->localId == id) {
            if (m_hwnd) ::KillTimer(m_hwnd, it->windowId);
            m_timers.erase(it);
            return true;
        }
    }
    return false;
}

// Matches this one pointer only, not the controls inside it. No events are sent, as the control is
// going away.
void CPaintManagerUI::ReapObjects(CControlUI* control) {
    if (m_hover == control) m_hover = nullptr;
    if (m_click == control) m_click = nullptr;
    if (m_focus == control) m_focus = nullptr;
    if (m_tooltipOwner == control) HideToolTip();
    for (PendingNotify& pending : m_posted) {
        // Marked rather than erased, so the other entries keep their places in the queue.
        if (pending.msg.pSender == control) pending.dropped = true;
    }
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->control == control) {
            if (m_hwnd) ::KillTimer(m_hwnd, it->windowId);
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}
