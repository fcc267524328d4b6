// Notifications of a window's controls to its notifiers, sent at once or
// posted, and the message filters that see the window's messages first.
#include "corvane_kit/paint_manager.h"

#include <algorithm>

#include "paint_manager_shared.h"

UINT kit::PostedNotifyMessage() {
    static const UINT message = RegisterWindowMessageW(L"CorvaneKit.PostedNotify");
    return message;
}

bool CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
    if (!notifier || std::find(m_notifiers.begin(), m_notifiers.end(), notifier) != m_notifiers.end())
        return false;
    m_notifiers.push_back(notifier);
    return true;
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
    const auto found = std::find(m_notifiers.begin(), m_notifiers.end(), notifier);
    if (found == m_notifiers.end()) return false;
    m_notifiers.erase(found);
    return true;
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) {
    if (!filter || std::find(m_filters.begin(), m_filters.end(), filter) != m_filters.end()) return false;
    m_filters.push_back(filter);
    return true;
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) {
    const auto found = std::find(m_filters.begin(), m_filters.end(), filter);
    if (found == m_filters.end()) return false;
    m_filters.erase(found);
    return true;
}

bool CPaintManagerUI::AddAfterPaint(IAfterPaintUI* observer) {
    if (!observer || std::find(m_afterPaint.begin(), m_afterPaint.end(), observer) != m_afterPaint.end())
        return false;
    m_afterPaint.push_back(observer);
    return true;
}

bool CPaintManagerUI::RemoveAfterPaint(IAfterPaintUI* observer) {
    const auto found = std::find(m_afterPaint.begin(), m_afterPaint.end(), observer);
    if (found == m_afterPaint.end()) return false;
    m_afterPaint.erase(found);
    return true;
}

void CPaintManagerUI::RunAfterPaint() {
    // An observer may remove others, or end the window, while it runs.
    const std::vector<IAfterPaintUI*> observers = m_afterPaint;
    const std::shared_ptr<bool> alive = m_alive;
    for (IAfterPaintUI* observer : observers) {
        if (!*alive) return;
        if (std::find(m_afterPaint.begin(), m_afterPaint.end(), observer) == m_afterPaint.end()) continue;
        observer->AfterPaint();
    }
}

void CPaintManagerUI::SendNotify(CControlUI* control, std::wstring_view type, WPARAM wParam, LPARAM lParam,
                                 bool bAsync) {
    TNotifyUI msg;
    msg.sType.assign(type);
    msg.pSender = control;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg, bAsync);
}

void CPaintManagerUI::SendNotify(TNotifyUI& msg, bool bAsync) {
    msg.ptMouse = m_mouse;
    msg.dwTimestamp = GetTickCount();
    if (bAsync) {
        if (!m_hwnd) return;
        m_posted.push_back(PendingNotify{msg, false});
        ::PostMessageW(m_hwnd, kit::PostedNotifyMessage(), 0, 0);
        return;
    }
    // A copy: notifiers may register or remove others, or destroy this window, while they run.
    const std::vector<INotifyUI*> notifiers = m_notifiers;
    const std::shared_ptr<bool> alive = m_alive;
    for (INotifyUI* notifier : notifiers) {
        if (!*alive) return;
        if (std::find(m_notifiers.begin(), m_notifiers.end(), notifier) == m_notifiers.end()) continue;
        notifier->Notify(msg);
    }
}

void CPaintManagerUI::DeliverPosted() {
    if (m_posted.empty()) return;
    PendingNotify pending = std::move(m_posted.front());
    m_posted.pop_front();
    if (!pending.dropped) SendNotify(pending.msg, false);
}

bool CPaintManagerUI::RunFilters(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
    const std::vector<IMessageFilterUI*> filters = m_filters;
    const std::shared_ptr<bool> alive = m_alive;
    for (IMessageFilterUI* filter : filters) {
        if (!*alive) return true;
        if (std::find(m_filters.begin(), m_filters.end(), filter) == m_filters.end()) continue;
        bool handled = false;
        const LRESULT result = filter->MessageHandler(uMsg, wParam, lParam, handled);
        if (handled) {
            lRes = result;
            return true;
        }
    }
    return false;
}
