// Notifications of a window's controls to its notifiers, sent at once or
// posted, and the message filters that see the window's messages first.
#include "corvane_kit/paint_manager.h"

#include <algorithm>
#include <vector>

#include "paint_manager_shared.h"

namespace {

// The window's listeners of each kind: each one once, in the order added.
template <typename Listener>
bool AddOnce(std::vector<Listener*>& listeners, Listener* listener) {
    // Null and duplicates are refused with false, so one RemoveFrom takes a listener out
    // completely.
    if (listener == nullptr || std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
        return false;
    listeners.push_back(listener);
    return true;
}

template <typename Listener>
bool RemoveFrom(std::vector<Listener*>& listeners, Listener* listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

}  // namespace

UINT kit::PostedNotifyMessage() {
    // Registered on the first call only; the same string gives the same number for the whole
    // session.
    static const UINT message = RegisterWindowMessageW(L"CorvaneKit.PostedNotify");
    return message;
}

bool CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
    return AddOnce(m_notifiers, notifier);
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
    return RemoveFrom(m_notifiers, notifier);
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) {
    return AddOnce(m_filters, filter);
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) {
    return RemoveFrom(m_filters, filter);
}

bool CPaintManagerUI::AddAfterPaint(IAfterPaintUI* observer) {
    return AddOnce(m_afterPaint, observer);
}

bool CPaintManagerUI::RemoveAfterPaint(IAfterPaintUI* observer) {
    return RemoveFrom(m_afterPaint, observer);
}

void CPaintManagerUI::RunAfterPaint() {
    // An observer may remove others, or end the window, while it runs.
    const std::vector<IAfterPaintUI*> observers = m_afterPaint;
    // The flag is shared, so it can still be read after this object is gone. It has to be tested
    // before m_afterPaint, a member, is touched again.
    const std::shared_ptr<bool> alive = m_alive;
    for (IAfterPaintUI* observer : observers) {
        if (!*alive) return;
        // An observer removed by an earlier one is skipped; one added during the run waits for the
        // next run, because the loop walks the copy.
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
    // Stamped on each pass through here. A posted notification comes through twice, so its
    // receivers see the mouse position and time of delivery, not of posting.
    msg.ptMouse = m_mouse;
    msg.dwTimestamp = GetTickCount();
    if (bAsync) {
        // Without a window there is nothing to post to and the notification is dropped; the
        // synchronous path needs no window.
        if (!m_hwnd) return;
        // The posted message carries no data. The content waits in this queue, and DeliverPosted
        // takes one entry from the front, which keeps the order of posting.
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
    // Taken off the queue before delivery, because a notifier may post more or destroy this
    // object; no member is touched after SendNotify.
    PendingNotify pending = std::move(m_posted.front());
    m_posted.pop_front();
    // A dropped entry is still removed here, so it uses up its own message and not that of the
    // next entry.
    if (!pending.dropped) SendNotify(pending.msg, false);
}

bool CPaintManagerUI::RunFilters(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
    const std::vector<IMessageFilterUI*> filters = m_filters;
    const std::shared_ptr<bool> alive = m_alive;
    for (IMessageFilterUI* filter : filters) {
        // The window ended inside a filter: true tells the caller to stop handling the message,
        // and lRes keeps the caller's value.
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
