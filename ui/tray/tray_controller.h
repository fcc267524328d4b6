// The main window's side of the notification area: its icon, the tray
// message with the click decision, the menu, the balloon and the profile
// display, carried out on the main window through the state it shares.
//
// The main window calls, on its own thread:
//   window-init          Attach(window, state, ...)
//   WM_TIMER, timer 22   AddIcon() unless "hide_icon" is set (once, after the first paint)
//   tray message         OnTrayMessage(wParam, lParam, handled)
//   WM_TIMER, timer 12   OnClickTimer()
//   TaskbarCreated       OnTaskbarCreated()
//   profile changed      ShowCurrentProfile()
//   shutdown             RemoveIcon()
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "ui/tray/start_with_windows.h"
#include "ui/tray/tray_icon.h"
#include "ui/tray/tray_menu.h"
#include "ui/tray/tray_message.h"

namespace corvane {

class CTrayTipMessageDlg;

// What the tray reads and changes of the main window's state; it must
// outlive the controller.
class TrayWindowState {
  public:
    // The checked menu item and the profile displayed.
    virtual uint8_t CurrentProfile() const = 0;
    // "enable_osd": on lets the display and the balloon show.
    virtual bool DisplayOptionOn() const = 0;
    // Called when the tray shows the window.
    virtual void SetWindowShown(bool shown) = 0;

  protected:
    ~TrayWindowState() = default;
};

// The message the shell sends every top-level window when it starts again
// (Explorer restarted) with an empty notification area.
UINT TaskbarCreatedMessage();

class TrayController final : private TrayActions {
  public:
    explicit TrayController(NotifyAreaShell& shell = SystemNotifyArea(),
                            TrayMenuTracker trackMenu = TrackTrayMenuWithRightButton);

    // display may be null while there is none.
    void Attach(HWND window, TrayWindowState& state, HINSTANCE iconModule, CTrayTipMessageDlg* display);
    // Whether automatic switching is on, for the menu's check.
    void SetAutomaticProfilesQuery(std::function<bool()> on) { automaticProfilesOn_ = std::move(on); }
    // The user's logon task, which the menu's check item shows and changes.
    StartWithWindows& StartsWithWindows() { return startWithWindows_; }

    // The icon with the tooltip of the current language.
    void AddIcon();
    // Adds the icon again after the shell restarted, when it had been added.
    void OnTaskbarCreated();
    // The tooltip names the current profile: told after each change of it.
    void ShowCurrentProfile();
    LRESULT OnTrayMessage(WPARAM wParam, LPARAM lParam, bool& handled);
    void OnClickTimer();
    void RemoveIcon();

    uint32_t ClickState() const { return clickState_; }

  private:
    // The language's tooltip followed by the current profile's name.
    std::wstring Tooltip() const;

    bool DisplayEnabled() const override;
    void ShowProfileDisplay() override;
    void ShowPulledOutBalloon() override;
    void StartClickTimer() override;
    void StopClickTimer() override;
    void ShowMainWindow() override;
    void ShowMenu() override;

    TrayIcon icon_;
    TrayMenuTracker trackMenu_;
    std::function<bool()> automaticProfilesOn_;
    StartWithWindows startWithWindows_;
    HWND window_ = nullptr;
    TrayWindowState* state_ = nullptr;
    CTrayTipMessageDlg* display_ = nullptr;
    uint32_t clickState_ = 0;
    bool iconAdded_ = false;
};

}  // namespace corvane
