// A small kit window for tests: built from an inline layout, it records
// every notification it receives, with whether a popup window was still
// alive when it arrived.
#pragma once

#include <string>
#include <vector>

#include "corvane_kit/builder.h"
#include "corvane_kit/control.h"
#include "corvane_kit/paint_manager.h"
#include "corvane_kit/window.h"

namespace corvane::test {

struct ReceivedNotify {
    std::wstring type;
    std::wstring sender;
    bool popupAlive = false;
};

class AnchorWindow final : public CWindowWnd, public INotifyUI {
  public:
    explicit AnchorWindow(std::wstring layout) : layout_(std::move(layout)) {
        Create(nullptr, L"anchor", WS_POPUP | WS_VISIBLE, 0, 100, 100, 400, 300);
    }
    ~AnchorWindow() override {
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    }

    CPaintManagerUI& Manager() { return manager_; }
    CControlUI* Control(const wchar_t* name) { return manager_.FindControl(name); }
    // The popup whose window is watched when notifications arrive.
    void WatchPopup(HWND popup) { watched_ = popup; }

    void Notify(TNotifyUI& msg) override {
        if (msg.sType == L"windowinit") return;
        received.push_back({msg.sType, msg.pSender != nullptr ? msg.pSender->GetName() : L"",
                            watched_ != nullptr && IsWindow(watched_)});
    }

    std::vector<ReceivedNotify> received;

  protected:
    const wchar_t* GetWindowClassName() const override { return L"CorvaneTestAnchor"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_CREATE) {
            manager_.Init(m_hWnd);
            CDialogBuilder builder;
            manager_.AttachDialog(builder.CreateFromString(layout_, nullptr, &manager_));
            manager_.AddNotifier(this);
            return 0;
        }
        LRESULT result = 0;
        if (manager_.MessageHandler(uMsg, wParam, lParam, result)) return result;
        return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
    }

  private:
    std::wstring layout_;
    CPaintManagerUI manager_;
    HWND watched_ = nullptr;
};

}  // namespace corvane::test
