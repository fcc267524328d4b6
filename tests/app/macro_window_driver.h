// The main window of a test on its macro page, driven as the user drives
// it: clicks through the window's own mouse messages (so the click filter
// sees them), the profile's macros given as the keyboard's read-back leaves
// them, and what the step list shows.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/list.h"
#include "model/macro_editing.h"
#include "model/text_field.h"
#include "storage/program_state.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thread_windows.h"
#include "tests/app/window_program_folder.h"
#include "ui/macros/step_list.h"
#include "ui/popups/popup_message_wnd.h"

namespace corvane::test {

// Handles this thread's messages until done, at most ten seconds; false
// when it never came.
inline bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 10000) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done()) {
        if (GetTickCount64() >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        CPaintManagerUI::PumpMessages();
    }
    return true;
}

// Handles this thread's messages for a while.
inline void PumpFor(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

inline MacroRecord MacroOf(std::u16string_view name, std::initializer_list<MacroStep> steps) {
    MacroRecord macro{};
    SetText(macro.name, name);
    for (const MacroStep& step : steps) InsertMacroStep(macro, std::nullopt, step);
    return macro;
}

class MacroWindowDriver {
  public:
    // Creates the window in folder, with host for its notices, on the macro page.
    void Open(const TempFolder& folder, DeviceLibrary* device = nullptr) {
        UseAsWindowProgramFolder(folder);
        window.SetHostServices(&host);
        window.SetDeviceLibrary(device);
        hwnd = window.Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                             1025, 701);
        PumpFor(30);
    }

    void Close() {
        for (const wchar_t* name : {L"PopupWnd", L"MacroPlayOptionWnd", L"KeysPopupWnd", L"MenuWnd"}) {
            for (HWND popup : WindowsOfClass(name)) DestroyWindow(popup);
        }
        SetPopupOpenFlag(0);
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        CPaintManagerUI::PumpMessages();
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    // The macros of profile, shown by its button; the macro page is shown then.
    void GiveProfileMacros(uint8_t profile, std::initializer_list<MacroRecord> macros) {
        ConfigurationData& data = Configuration();
        data.storedMacroSets[profile].fill(MacroRecord{});
        int slot = 0;
        for (const MacroRecord& macro : macros) data.storedMacroSets[profile][slot++] = macro;
        data.workingMacroSet = data.storedMacroSets[window.State().CurrentProfile()];
        ShowProfile(profile);
    }
    // A click on the profile's button on the key page, then the macro page.
    void ShowProfile(uint8_t profile) {
        ClickControl(L"keysmanagebtn");
        ClickControl((L"kprofile" + std::to_wstring(profile + 1) + L"option").c_str());
        ClickControl(L"macromanagebtn");
    }
    void SelectMacro(int item) { Combo(L"macronamecombo")->SelectItem(item); }

    CControlUI* Control(const wchar_t* name) { return window.PaintManager().FindControl(name); }
    CComboUI* Combo(const wchar_t* name) {
        return static_cast<CComboUI*>(Control(name)->GetInterface(L"Combo"));
    }
    COptionUI* Option(const wchar_t* name) {
        return static_cast<COptionUI*>(Control(name)->GetInterface(L"Option"));
    }
    StepList Steps() {
        return StepList(static_cast<CListUI*>(Control(L"macroitemlist")->GetInterface(L"List")));
    }
    std::vector<std::wstring> RowTexts() {
        std::vector<std::wstring> texts;
        StepList steps = Steps();
        for (int i = 0; i < steps.Count(); ++i) texts.push_back(steps.RowText(i));
        return texts;
    }
    std::vector<std::wstring> Notices() const {
        std::vector<std::wstring> texts;
        for (const RecordedNotice& notice : host.notices) texts.push_back(notice.text);
        return texts;
    }

    void ClickAt(POINT pt) {
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
        CPaintManagerUI::PumpMessages();
    }
    POINT CentreOf(CControlUI* control) {
        window.PaintManager().UpdateLayout();
        const RECT& rc = control->GetPos();
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    void ClickControl(const wchar_t* name) {
        if (CControlUI* control = Control(name)) ClickAt(CentreOf(control));
    }

    RecordingHostServices host;
    CCorvaneSEWnd window;
    HWND hwnd = nullptr;
};

}  // namespace corvane::test
