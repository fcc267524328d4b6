// The program's icon in the notification area: added with its tooltip,
// changed to show the balloon that tells the keyboard was pulled out, and
// deleted at shutdown. Its mouse messages arrive at the main window as the
// tray message with the icon's id in wParam.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include "ui/frame/window_ids.h"
#include "win/scoped_win.h"

namespace corvane {

inline constexpr UINT kTrayIconId = 128;
// The program's icon resource, shown at 16 x 16.
inline constexpr WORD kTrayIconResource = 128;

// The seam between the icon and the system's notification area, so that
// tests see the records the program hands over.
class NotifyAreaShell {
  public:
    virtual ~NotifyAreaShell() = default;
    virtual bool NotifyIcon(DWORD message, const NOTIFYICONDATAW& record) = 0;
};

// The system's notification area (Shell_NotifyIconW).
NotifyAreaShell& SystemNotifyArea();

class TrayIcon {
  public:
    explicit TrayIcon(NotifyAreaShell& shell = SystemNotifyArea()) : shell_(shell) {}
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The window the icon's messages go to and the module holding the icon
    // resource; needed before anything else.
    void Attach(HWND window, HINSTANCE iconModule);

    // Adds the icon with the tooltip (at most 127 characters are kept).
    // The result tells whether the system took it; the program goes on
    // either way.
    bool Add(const wchar_t* tooltip);

    // Changes the icon's tooltip (at most 127 characters are kept); fails
    // when no icon was added.
    bool SetTooltip(const wchar_t* tooltip);

    // Changes the icon to show the pulled-out balloon for 2000 ms, without
    // sound; the tooltip then reads "Orvex Corvane KeyBoard" until it is set
    // again. Fails when no icon was added.
    bool ShowPulledOutBalloon();

    // Releases the icon's image and deletes the icon (asked for also when
    // none was added).
    void Remove();

    // The record as last handed to the system.
    const NOTIFYICONDATAW& Record() const { return record_; }

  private:
    // Loads the icon image again, releasing the previous one.
    void ReloadIconImage();

    NotifyAreaShell& shell_;
    HINSTANCE iconModule_ = nullptr;
    win::Icon icon_;
    NOTIFYICONDATAW record_ = {};
};

}  // namespace corvane
