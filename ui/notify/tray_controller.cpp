/*
 * Carries out tray actions on the main window through pointers to that window's own fields. Tray
 * messages and the click timer both go to shared decision functions, which get this object as the
 * actions to call and the same click state, so a click begun in one can be settled in the other.
 * Attach has to come first, since it supplies the window that the icon, timer and menu work on.
 */
#include "ui/notify/tray_controller.h"

#include <utility>

#include "storage/program_state.h"
#include "ui/notify/tray_tip_message_dlg.h"
#include "ui/screens/language_texts.h"

namespace corvane {

TrayController::TrayController(NotifyAreaShell& shell, TrayMenuTracker trackMenu)
    : icon_(shell), trackMenu_(std::move(trackMenu)) {}

void TrayController::Attach(const TrayWindowState& state, HINSTANCE iconModule, CTrayTipMessageDlg* display) {
    state_ = state;
    display_ = display;
    icon_.Attach(state.window, iconModule);
}

void TrayController::AddIcon() {
    icon_.Add(LanguageText(kTrayTooltipText, LanguageIndex()));
}

LRESULT TrayController::OnTrayMessage(WPARAM wParam, LPARAM lParam, bool& handled) {
    return HandleTrayMessage(*this, clickState_, wParam, lParam, handled);
}

void TrayController::OnClickTimer() {
    DecideTrayClick(*this, clickState_);
}

void TrayController::RemoveIcon() {
    icon_.Remove();
}

bool TrayController::DisplayEnabled() const {
    // A missing option counts as off, and so does a value other than 1.
    return state_.displayOption != nullptr && *state_.displayOption == 1;
}

void TrayController::ShowProfileDisplay() {
    if (display_ == nullptr || state_.currentProfile == nullptr) return;
    display_->ShowProfile(*state_.currentProfile, LanguageIndex());
}

void TrayController::ShowPulledOutBalloon() {
    icon_.ShowPulledOutBalloon();
}

void TrayController::StartClickTimer() {
    // Starting a timer that already runs under this id replaces it, so the delay starts afresh.
    SetTimer(state_.window, kTrayClickTimer, kTrayClickDelay, nullptr);
}

void TrayController::StopClickTimer() {
    KillTimer(state_.window, kTrayClickTimer);
}

void TrayController::ShowMainWindow() {
    // Written before ShowWindow, whose messages are handled before it returns, so their handlers
    // already see 1.
    if (state_.windowShown != nullptr) *state_.windowShown = 1;
    ShowWindow(state_.window, SW_SHOWNORMAL);
    SetForegroundWindow(state_.window);
}

void TrayController::ShowMenu() {
    const uint8_t profile = state_.currentProfile != nullptr ? *state_.currentProfile : 0;
    ShowTrayMenu(state_.window, LanguageIndex(), profile, trackMenu_);
}

}  // namespace corvane
