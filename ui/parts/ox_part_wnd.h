// The parts window: a small borderless tool window owned by the main window,
// docked at its left edge, showing the parts module's 24 parts as a grid of
// options (layout 157, shaped by its mask). It acts on nothing itself: a
// click on a part, pointing at a part and its hide button become
// notifications of the control it was opened from ("parts_R_C_option",
// "parts_move_msg" with the part in lParam, "hide_part_btn"), which the
// main window routes. Made with new; it frees itself when its window is
// gone and tells its owner so, whatever closed it.
#pragma once

#include <functional>
#include <string>

#include "corvane_kit/notify.h"
#include "corvane_kit/paint_manager.h"
#include "corvane_kit/window.h"
#include "win/scoped_win.h"

class CControlUI;

namespace corvane {

class COX_PartWnd final : public CWindowWnd, public INotifyUI {
  public:
    // tooltip: the text a part shows when pointed at; gone: called from the
    // window's final message.
    COX_PartWnd(std::function<std::wstring(int part)> tooltip, std::function<void()> gone)
        : tooltip_(std::move(tooltip)), gone_(std::move(gone)) {}
    ~COX_PartWnd() override = default;

    // Creates and shows the window at (x, y), kept inside the work area of
    // its monitor; false when there is no anchor or no window could be made
    // (the object is then not freed by itself).
    bool Open(CControlUI* anchor, int x, int y);

    void Notify(TNotifyUI& msg) override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  protected:
    const wchar_t* GetWindowClassName() const override;
    void OnFinalMessage(HWND hwnd) override;

  private:
    void OnCreate();
    // The mask's region, built once for the window's life, given to the window.
    void ApplyShape();
    void OnMouseMove(LPARAM lParam);
    // A notification of the anchor, posted to the main window.
    void SendToMainWindow(const wchar_t* type, LPARAM lParam = 0);
    void RepaintMainWindow();

    std::function<std::wstring(int part)> tooltip_;
    std::function<void()> gone_;
    CPaintManagerUI* manager_ = nullptr;
    CControlUI* anchor_ = nullptr;
    HWND mainWindow_ = nullptr;
    win::Region mask_;
    int maskDpi_ = 0;
};

}  // namespace corvane
