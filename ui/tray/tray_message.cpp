/*
 * Turns the tray message into calls on TrayActions, with the click state kept by the caller
 * between messages. Left clicks are only recorded as they arrive and judged in DecideTrayClick,
 * because the first release looks the same whether or not a second click follows.
 */
#include "ui/tray/tray_message.h"

#include "ui/tray/tray_icon.h"

namespace corvane {

namespace {

void OnOwnRequest(TrayActions& actions, LPARAM request) {
    if (!actions.DisplayEnabled()) return;
    if (request == kShowProfileDisplay) {
        actions.ShowProfileDisplay();
    } else if (request == kShowPulledOutBalloon) {
        actions.ShowPulledOutBalloon();
    }
}

void OnIconMouseMessage(TrayActions& actions, uint32_t& clickState, LPARAM mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONUP:
            // Only the first release starts the timer, so further clicks do not postpone the
            // decision.
            if ((clickState & kTrayClickCountMask) == 0) actions.StartClickTimer();
            // The count saturates instead of running into the double-click bit.
            if ((clickState & kTrayClickCountMask) != kTrayClickCountMask) ++clickState;
            break;
        case WM_LBUTTONDBLCLK:
            clickState |= kTrayDoubleClickSeen;
            break;
        case WM_RBUTTONUP:
            actions.ShowMenu();
            break;
        default:
            break;
    }
}

}  // namespace

LRESULT HandleTrayMessage(TrayActions& actions, uint32_t& clickState, WPARAM wParam, LPARAM lParam,
                          bool& handled) {
    handled = false;
    if (wParam == kOwnDisplayRequest) {
        OnOwnRequest(actions, lParam);
        return 1;
    }
    if (wParam == kTrayIconId) {
        OnIconMouseMessage(actions, clickState, lParam);
        handled = true;
        return 0;
    }
    return 1;
}

void DecideTrayClick(TrayActions& actions, uint32_t& clickState) {
    actions.StopClickTimer();
    // A double click arrives as release, double click, release and leaves 0x82, so its bit is
    // tested before the count; a single click leaves 0x01.
    if ((clickState & kTrayDoubleClickSeen) != 0) {
        actions.ShowMainWindow();
    } else if ((clickState & kTrayClickCountMask) != 0) {
        actions.ShowMenu();
    }
    clickState = 0;
}

}  // namespace corvane
