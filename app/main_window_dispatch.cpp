// The main window's notification handler: the gate that keeps notifications
// away while popups are open, no keyboard is present or a macro is being
// recorded; the routing by type and sender; the window buttons, quit, and
// the answers of the confirmation popups.
#include <array>
#include <string_view>

#include "app/corvane_wnd.h"
#include "app/popup_mask.h"
#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control.h"
#include "device/run_command_line.h"
#include "storage/program_state.h"
#include "ui/notify/popup_message_wnd.h"
#include "ui/screens/support_links.h"

namespace corvane {
namespace {

// The answers popups send back; only these pass the gate while a popup is open.
constexpr std::array<std::wstring_view, 24> kResultTypes = {
    L"macro_new",
    L"macro_new_cancel",
    L"macro_rename",
    L"macro_rename_cancel",
    L"macro_delete",
    L"macro_delete_cancel",
    L"exit_program",
    L"exit_program_cancel",
    L"keyboard_not_detected",
    L"keyboard_not_detected_cancel",
    L"km_singlekey",
    L"km_singlekey_cancel",
    L"km_singlekey_edit",
    L"km_singlekeyedit_cancel",
    L"km_delaytime_edit",
    L"km_delaytimeedit_cancel",
    L"km_macrokey",
    L"km_macrokey_cancel",
    L"save_profile_setting",
    L"save_profile_setting_cancel",
    L"reset_profile_default",
    L"reset_profile_default_cancel",
    L"parts_macrokey",
    L"parts_macrokey_cancel",
};

// "parts_R_C_option" for rows 1..6 and columns 1..4, and "parts_move_msg".
bool IsPartsNotification(std::wstring_view type) {
    if (type == L"parts_move_msg") return true;
    return type.size() == 16 && type.substr(0, 6) == L"parts_" && type[6] >= L'1' && type[6] <= L'6' &&
           type[7] == L'_' && type[8] >= L'1' && type[8] <= L'4' && type.substr(9) == L"_option";
}

bool IsResult(std::wstring_view type) {
    for (std::wstring_view result : kResultTypes) {
        if (result == type) return true;
    }
    return IsPartsNotification(type);
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && _wcsnicmp(a.data(), b.data(), a.size()) == 0;
}

bool Named(const CControlUI* control, std::wstring_view name) {
    return control != nullptr && control->GetName() == name;
}

}  // namespace

void CCorvaneSEWnd::Notify(TNotifyUI& msg) {
    if (!PassesGate(msg)) return;
    CControlUI* sender = msg.pSender;
    const std::wstring& type = msg.sType;
    if (type == L"windowinit") return;
    if (type == L"click") {
        OnClick(sender);
    } else if (EqualsIgnoringCase(type, L"itemselect")) {
        if (Named(sender, L"selectlanguagecmb")) {
            auto* combo = static_cast<CComboUI*>(sender->GetInterface(L"Combo"));
            if (combo != nullptr) ChangeLanguage(combo->GetCurSel());
        }
    } else if (EqualsIgnoringCase(type, L"selectchanged")) {
        if (Named(sender, L"keysmanagebtn")) SwitchTab(0);
        if (Named(sender, L"macromanagebtn")) SwitchTab(1);
        if (Named(sender, L"techsupportbtn")) SwitchTab(2);
        if (Named(sender, L"ledlightonoffoption")) {
            // The option is hidden and cannot be changed: put its state back silently.
            auto* option = static_cast<COptionUI*>(sender->GetInterface(L"Option"));
            if (option != nullptr) option->Selected(!option->IsSelected(), false);
        }
    } else {
        OnResult(type);
    }
}

bool CCorvaneSEWnd::PassesGate(const TNotifyUI& msg) {
    // An answer clears its own bit; it is queued behind its popup's close,
    // so its window is already gone when it arrives.
    if (!IsResult(msg.sType)) ForgetClosedPopups();
    if (msg.sType != L"click" && !Named(msg.pSender, L"quitbtn")) {
        if (popupMask != 0) {
            if (!IsResult(msg.sType)) return false;
        } else if (noDevice == 1) {
            OpenKeyboardNotDetected();
            return false;
        }
    }
    // While a macro is recorded only its stop button acts.
    return recordingState == 0 || Named(msg.pSender, L"mr_stop_btn");
}

void CCorvaneSEWnd::OnClick(CControlUI* sender) {
    if (Named(sender, L"closebtn")) {
        HideToTray();
    } else if (Named(sender, L"quitbtn")) {
        Quit();
    } else if (const auto link = sender != nullptr ? SupportLinkOfControl(sender->GetName()) : std::nullopt) {
        OpenSupportLink(*link, LanguageIndex(), runner_ != nullptr ? *runner_ : platformRunner_);
    }
}

void CCorvaneSEWnd::OnResult(const std::wstring& type) {
    if (EqualsIgnoringCase(type, L"exit_program")) {
        popupMask &= ~popup_bits::kExitProgram;
        PostQuitMessage(0);
    } else if (EqualsIgnoringCase(type, L"exit_program_cancel")) {
        popupMask &= ~popup_bits::kExitProgram;
    } else if (EqualsIgnoringCase(type, L"keyboard_not_detected")) {
        popupMask &= ~popup_bits::kKeyboardNotDetected;
        if (noDevice == 1) OpenKeyboardNotDetected();
    } else if (EqualsIgnoringCase(type, L"keyboard_not_detected_cancel")) {
        popupMask &= ~popup_bits::kKeyboardNotDetected;
    } else if (EqualsIgnoringCase(type, L"save_profile_setting") ||
               EqualsIgnoringCase(type, L"save_profile_setting_cancel")) {
        popupMask &= ~popup_bits::kSaveProfile;
    } else if (EqualsIgnoringCase(type, L"reset_profile_default") ||
               EqualsIgnoringCase(type, L"reset_profile_default_cancel")) {
        popupMask &= ~popup_bits::kResetProfile;
    }
}

void CCorvaneSEWnd::Quit() {
    // Without a keyboard the program ends at once; the steps below still run
    // before the quit message is taken from the queue.
    if (noDevice == 1) PostQuitMessage(0);
    if (options.stayResident != 0) {
        HideToTray();
        return;
    }
    if ((popupMask & popup_bits::kBlocksConfirmation) == 0) {
        OpenConfirmation(CPopupMessageWnd::kExitProgram, L"quitbtn", ClientOriginOnScreen(),
                         popup_bits::kExitProgram);
    }
}

void CCorvaneSEWnd::HideToTray() {
    windowShown = 0;
    ::ShowWindow(m_hWnd, SW_HIDE);
}

void CCorvaneSEWnd::OpenConfirmation(uint32_t kind, const wchar_t* anchorName, POINT screenPoint,
                                     uint32_t bit) {
    if (auto* popup = OpenPopup<CPopupMessageWnd>(kind, paintManager_.FindControl(anchorName), screenPoint)) {
        MarkPopupOpen(bit, popup->GetHWND());
    }
}

void CCorvaneSEWnd::MarkPopupOpen(uint32_t bit, HWND window) {
    popupMask |= bit;
    for (size_t i = 0; i < popupWindows_.size(); ++i) {
        if ((bit >> i) & 1) popupWindows_[i] = window;
    }
}

void CCorvaneSEWnd::ForgetClosedPopups() {
    for (size_t i = 0; i < popupWindows_.size(); ++i) {
        const uint32_t bit = uint32_t{1} << i;
        if ((popupMask & bit) == 0 || popupWindows_[i] == nullptr) continue;
        if (!IsWindow(popupWindows_[i])) {
            popupMask &= ~bit;
            popupWindows_[i] = nullptr;
        }
    }
}

void CCorvaneSEWnd::OpenKeyboardNotDetected() {
    OpenConfirmation(CPopupMessageWnd::kKeyboardNotDetected, L"masterresetbtn", ClientOriginOnScreen(),
                     popup_bits::kKeyboardNotDetected);
}

void CCorvaneSEWnd::SwitchTab(uint8_t tab) {
    if (tabs_ == nullptr || tabs_->GetCurSel() == tab) return;
    currentTab = tab;
    tabs_->SelectItem(tab);
}

}  // namespace corvane
