// The main window's side of the notification area: its icon, the tray
// message with the click decision, the menu, the balloon and the profile
// display, carried out on the main window through the state it shares.
//
// The main window calls, on its own thread:
//   window-init          Attach(...), then AddIcon() unless "hide_icon" is set
//   tray message         OnTrayMessage(wParam, lParam, handled)
//   WM_TIMER, timer 12   OnClickTimer()
//   shutdown             RemoveIcon()
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/notify/tray_icon.h"
#include "ui/notify/tray_menu.h"
#include "ui/notify/tray_message.h"

namespace corvane {

class CTrayTipMessageDlg;

// The main window's fields the tray reads and changes; they must outlive
// the controller.
struct TrayWindowState {
    HWND window = nullptr;
    uint8_t* windowShown = nullptr;           // set to 1 when the tray shows the window
    const uint8_t* currentProfile = nullptr;  // the checked menu item and the profile displayed
    const uint8_t* displayOption = nullptr;   // "enable_osd": 1 lets the display and the balloon show
};

class TrayController final : private TrayActions {
  public:
    explicit TrayController(NotifyAreaShell& shell = SystemNotifyArea(),
                            TrayMenuTracker trackMenu = TrackTrayMenuWithRightButton);

    // display may be null while there is none.
    void Attach(const TrayWindowState& state, HINSTANCE iconModule, CTrayTipMessageDlg* display);

    // The icon with the tooltip of the current language.
    void AddIcon();
    LRESULT OnTrayMessage(WPARAM wParam, LPARAM lParam, bool& handled);
    void OnClickTimer();
    void RemoveIcon();

    uint32_t ClickState() const { return clickState_; }

  private:
    bool DisplayEnabled() const override;
    void ShowProfileDisplay() override;
    void ShowPulledOutBalloon() override;
    void StartClickTimer() override;
    void StopClickTimer() override;
    void ShowMainWindow() override;
    void ShowMenu() override;

    TrayIcon icon_;
    TrayMenuTracker trackMenu_;
    TrayWindowState state_;
    CTrayTipMessageDlg* display_ = nullptr;
    uint32_t clickState_ = 0;
};

}  // namespace corvane
