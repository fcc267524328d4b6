// The tray message (WM_USER + 105): the icon's mouse messages, told apart
// into single and double clicks with a one-second timer, and the program's
// own requests to show the profile display or the pulled-out balloon.
//
// A left click starts timer 12; when it runs out, a double click seen in
// the meantime shows the window, otherwise the menu opens. So one click
// opens the menu after a second, a double click shows the window and opens
// no menu, and a right click opens the menu at once.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/frame/window_ids.h"

namespace corvane {

inline constexpr UINT kTrayClickDelay = 1000;  // ms
// wParam of the program's own requests; lParam 0 asks for the profile
// display, 1 for the pulled-out balloon.
inline constexpr WPARAM kOwnDisplayRequest = 1;
inline constexpr LPARAM kShowProfileDisplay = 0;
inline constexpr LPARAM kShowPulledOutBalloon = 1;

// Tray click state: the low 7 bits count left-button releases since the
// last decision; this bit is set by a double click.
inline constexpr uint32_t kTrayDoubleClickSeen = 0x80;
inline constexpr uint32_t kTrayClickCountMask = 0x7F;

// What the tray message does to the main window.
class TrayActions {
  public:
    virtual ~TrayActions() = default;
    // "enable_osd" is 1.
    virtual bool DisplayEnabled() const = 0;
    virtual void ShowProfileDisplay() = 0;
    virtual void ShowPulledOutBalloon() = 0;
    virtual void StartClickTimer() = 0;
    virtual void StopClickTimer() = 0;
    // Window-shown flag := 1; the window is shown normally and activated.
    virtual void ShowMainWindow() = 0;
    virtual void ShowMenu() = 0;
};

// Handles the tray message. handled tells the main window whether the
// message is done with (set only for the icon's messages).
LRESULT HandleTrayMessage(TrayActions& actions, uint32_t& clickState, WPARAM wParam, LPARAM lParam,
                          bool& handled);

// The click decision when timer 12 runs out.
void DecideTrayClick(TrayActions& actions, uint32_t& clickState);

}  // namespace corvane
