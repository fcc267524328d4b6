// The main window's notification handler: the gate that keeps notifications
// away while popups are open, no keyboard is present or a macro is being
// recorded, then the routing table. The frame's own rows: the window
// buttons, quit, the language combo, the tabs and the answers of the exit
// confirmation and the keyboard notice.
#include <string_view>

#include "app/corvane_wnd.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control.h"
#include "ui/frame/controls.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/popups/unsaved_question_wnd.h"

namespace corvane {
namespace {

// "parts_R_C_option" for rows 1..6 and columns 1..4, and "parts_move_msg":
// the parts window's notices pass the gate like answers.
bool IsPartsNotification(std::wstring_view type) {
    if (type == L"parts_move_msg") return true;
    return type.size() == 16 && type.substr(0, 6) == L"parts_" && type[6] >= L'1' && type[6] <= L'6' &&
           type[7] == L'_' && type[8] >= L'1' && type[8] <= L'4' && type.substr(9) == L"_option";
}

bool Named(const CControlUI* control, std::wstring_view name) {
    return control != nullptr && control->GetName() == name;
}

}  // namespace

void CCorvaneSEWnd::AddRoutes() {
    routes_.Add(L"click", names::CloseButton, [this](TNotifyUI&) { HideToTray(); });
    routes_.Add(L"click", names::QuitButton, [this](TNotifyUI&) { Quit(); });
    routes_.Add(L"itemselect", names::LanguageCombo, [this](TNotifyUI& msg) {
        if (CComboUI* combo = kit::ControlAs<CComboUI>(msg.pSender)) ChangeLanguage(combo->GetCurSel());
    });
    const struct {
        const wchar_t* button;
        Tab tab;
    } tabs[] = {{names::KeysTabButton, Tab::kKeys},
                {names::MacrosTabButton, Tab::kMacros},
                {names::SupportTabButton, Tab::kSupport}};
    for (const auto& tab : tabs) {
        routes_.Add(L"selectchanged", tab.button, [this, index = tab.tab](TNotifyUI&) { SwitchTab(index); });
    }
    routes_.AddForAnySender(L"exit_program", [](TNotifyUI&) { PostQuitMessage(0); });
    // The program ends once every profile with changes reached the keyboard;
    // one that did not was told, and the window stays.
    routes_.AddForAnySender(L"unsaved_save", [this](TNotifyUI&) {
        writes_.SaveUnsaved([this](bool saved) {
            keyPage_.ShowUnsavedMarks();
            if (saved) PostQuitMessage(0);
        });
    });
    routes_.AddForAnySender(L"unsaved_discard", [](TNotifyUI&) { PostQuitMessage(0); });
    // OK while the keyboard is still missing shows the notice again at once.
    routes_.AddForAnySender(L"keyboard_not_detected", [this](TNotifyUI&) {
        if (!state_.KeyboardPresent()) OpenKeyboardNotDetected();
    });
    link_.AddRoutes(routes_);
    supportPage_.AddRoutes(routes_);
    keyPage_.AddRoutes(routes_);
    macroPage_.AddRoutes(routes_);
    recorder_.AddRoutes(routes_);
    playback_.AddRoutes(routes_);
    parts_.AddRoutes(routes_);
}

void CCorvaneSEWnd::Notify(TNotifyUI& msg) {
    const PopupFacts* answered = PopupAnsweredBy(msg.sType);
    // An answer is queued behind its popup's close, so its window is
    // already gone when it arrives: only other notifications look for
    // popups that went away without one.
    if (answered == nullptr) state_.Popups().ForgetClosed();
    // Where the keyboard's focus goes is no user action either, but screens
    // follow it (the key page describes the focused key): never gated. Nor
    // is the first paint's window-init, which starts following the keyboard
    // also after it was pulled before the window was first painted.
    if (msg.sType == L"setfocus" || msg.sType == L"killfocus" || msg.sType == L"windowinit") {
        routes_.Dispatch(msg);
        return;
    }
    // The kit's own housekeeping ("setfocus", "timer", ...) goes nowhere and
    // is no user action: the gate is not for it.
    if (answered == nullptr && !IsPartsNotification(msg.sType) && !routes_.Routes(msg.sType)) return;
    if (!PassesGate(msg, answered)) return;
    // Every answer closes its popup's bit, also when its action finds nothing to do.
    if (answered != nullptr) state_.Popups().Clear(answered->kind);
    routes_.Dispatch(msg);
    // Whatever the user did may have made (or undone) changes that are not on the keyboard.
    writes_.UpdateUnsaved();
    keyPage_.ShowUnsavedMarks();
}

bool CCorvaneSEWnd::PassesGate(const TNotifyUI& msg, const PopupFacts* answered) {
    // While a write runs only hiding the window and the answers of popups act.
    if (state_.KeyboardBusy() && answered == nullptr && !Named(msg.pSender, names::CloseButton)) return false;
    if (msg.sType != L"click" && !Named(msg.pSender, names::QuitButton)) {
        if (state_.Popups().AnyOpen()) {
            if (answered == nullptr && !IsPartsNotification(msg.sType)) return false;
        } else if (!state_.KeyboardPresent()) {
            OpenKeyboardNotDetected();
            return false;
        }
    }
    // While a macro is recorded only its stop button acts.
    return !state_.Recording() || Named(msg.pSender, names::RecordStopButton);
}

void CCorvaneSEWnd::Quit() {
    // Without a keyboard the program ends at once; the steps below still run
    // before the quit message is taken from the queue.
    if (!state_.KeyboardPresent()) PostQuitMessage(0);
    if (state_.StayResident()) {
        HideToTray();
        return;
    }
    LeaveProgram(true, names::QuitButton);
}

void CCorvaneSEWnd::LeaveProgram(bool confirmWithoutChanges, const wchar_t* anchorName) {
    writes_.UpdateUnsaved();
    // Without a keyboard nothing could be saved: the program ends as it did.
    if (writes_.UnsavedMask() != 0 && state_.KeyboardPresent()) {
        OpenUnsavedQuestion(anchorName);
    } else if (confirmWithoutChanges) {
        OpenConfirmation(PopupKind::ExitProgram, anchorName);
    } else {
        PostQuitMessage(0);
    }
}

void CCorvaneSEWnd::OpenUnsavedQuestion(const wchar_t* anchorName) {
    if (state_.Popups().Blocks(PopupKind::UnsavedChanges)) return;
    if (auto* popup = OpenPopup<CUnsavedQuestionWnd>(
            writes_.UnsavedMask(), paintManager_.FindControl(anchorName), ClientOriginOnScreen())) {
        state_.Popups().MarkOpen(PopupKind::UnsavedChanges, popup->GetHWND());
    }
}

void CCorvaneSEWnd::HideToTray() {
    state_.SetWindowShown(false);
    ::ShowWindow(m_hWnd, SW_HIDE);
    // Nothing is drawn in the tray: the pictures' pages come back with the window.
    CPaintManagerUI::LetGoOfPicturePages();
}

void CCorvaneSEWnd::OpenConfirmation(PopupKind kind, const wchar_t* anchorName) {
    if (state_.Popups().Blocks(kind)) return;
    const PopupFacts& facts = FactsOf(kind);
    if (auto* popup = OpenPopup<CPopupMessageWnd>(facts.classKind, paintManager_.FindControl(anchorName),
                                                  ClientOriginOnScreen())) {
        state_.Popups().MarkOpen(kind, popup->GetHWND());
    }
}

void CCorvaneSEWnd::OpenKeyboardNotDetected() {
    OpenConfirmation(PopupKind::KeyboardNotDetected, names::MasterResetButton);
}

void CCorvaneSEWnd::SwitchTab(Tab tab) {
    const int page = static_cast<int>(tab);
    if (tabs_ == nullptr || tabs_->GetCurSel() == page) return;
    state_.SetCurrentTab(tab);
    tabs_->SelectItem(page);
    parts_.OnTabChanged(tab);
}

}  // namespace corvane
