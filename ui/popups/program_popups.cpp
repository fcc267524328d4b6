/*
 * Finds the popups of the calling thread by their window class and closes them one after another.
 */
#include "ui/popups/program_popups.h"

#include <windows.h>

#include <vector>

#include "ui/popups/popup_kinds.h"
#include "ui/popups/popup_message_wnd.h"

namespace corvane {
namespace {

std::vector<HWND> ProgramPopupWindows() {
    std::vector<HWND> popups;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM found) -> BOOL {
            wchar_t name[64] = {};
            const int length = GetClassNameW(hwnd, name, 64);
            if (length > 0 && IsProgramPopupClass(std::wstring_view(name, static_cast<size_t>(length)))) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
            }
            // TRUE goes on with the enumeration; FALSE would stop it at the first window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&popups));
    return popups;
}

}  // namespace

void CloseProgramPopups() {
    // Collected first: closing a popup changes the thread's window list.
    for (HWND popup : ProgramPopupWindows()) {
        SetPopupOpenFlag(0);
        // Closing one popup also destroys the windows it owns, so a later handle in the list may
        // already be gone.
        if (IsWindow(popup)) SendMessageW(popup, WM_CLOSE, 0, 0);
    }
}

}  // namespace corvane
