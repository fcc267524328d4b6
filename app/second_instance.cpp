/*
 * Looks for another main window by class name and sends it a message, or falls back to a notice.
 */
#include "app/second_instance.h"

#include "app/corvane_wnd.h"
#include "model/host_services.h"

namespace corvane {
namespace {

// FALSE stops the enumeration, so found keeps the first match; TRUE moves on to the next window.
BOOL CALLBACK MatchMainWindowClass(HWND hwnd, LPARAM found) {
    wchar_t className[101] = {};
    GetClassNameW(hwnd, className, 100);
    if (CompareStringOrdinal(className, -1, kMainWindowClass, -1, TRUE) == CSTR_EQUAL) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindRunningMainWindow() {
    HWND found = nullptr;
    EnumWindows(&MatchMainWindowClass, reinterpret_cast<LPARAM>(&found));
    return found;
}

void ActivateRunningInstance(HostServices& notices) {
    if (HWND running = FindRunningMainWindow()) {
        // SendMessageW returns only after the other window has handled the message.
        SendMessageW(running, kShowWindowMessage, 0, 0);
        return;
    }
    notices.ShowNotice(L"AP have been opened, please load it from the right-bottom corner ! ",
                       L"Notice by App");
}

}  // namespace corvane
