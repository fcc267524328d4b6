/*
 * Carries out on the main window what the tray's click logic decides. Tray messages and the click
 * timer pass this object, as TrayActions, and the shared clickState_ to HandleTrayMessage and
 * DecideTrayClick, which can act through the private overrides. Attach supplies the window, the
 * state and the display, which are null before it; methods that read the state check for that.
 * iconAdded_ keeps tooltip changes and shell restarts from touching an icon that was not asked
 * for.
 */
#include "ui/tray/tray_controller.h"

#include <utility>

#include "storage/program_state.h"
#include "ui/profile_display/tray_tip_message_dlg.h"
#include "ui/texts/language_texts.h"

namespace corvane {

UINT TaskbarCreatedMessage() {
    // Registered once; the system gives the same number for this name to all programs in the
    // session, so it matches what the shell sends.
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

TrayController::TrayController(NotifyAreaShell& shell, TrayMenuTracker trackMenu)
    : icon_(shell), trackMenu_(std::move(trackMenu)) {}

void TrayController::Attach(HWND window, TrayWindowState& state, HINSTANCE iconModule,
                            CTrayTipMessageDlg* display) {
    window_ = window;
    state_ = &state;
    display_ = display;
    icon_.Attach(window, iconModule);
    // The shell runs without administrator rights; its message would not
    // reach this elevated window otherwise. A refusal is left silent: the
    // icon would then not come back after a restart of the shell, and
    // nothing else depends on it.
    ChangeWindowMessageFilterEx(window, TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

std::wstring TrayController::Tooltip() const {
    std::wstring tooltip = LanguageText(kTrayTooltipText, LanguageIndex());
    if (state_ != nullptr) tooltip += L" -" + TrayProfileText(LanguageIndex(), state_->CurrentProfile());
    return tooltip;
}

void TrayController::AddIcon() {
    // Set whether or not the shell takes the icon, so a failed add is tried again when
    // TaskbarCreated arrives.
    iconAdded_ = true;
    icon_.Add(Tooltip().c_str());
}

void TrayController::ShowCurrentProfile() {
    if (iconAdded_) icon_.SetTooltip(Tooltip().c_str());
}

void TrayController::OnTaskbarCreated() {
    if (iconAdded_) AddIcon();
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
    return state_ != nullptr && state_->DisplayOptionOn();
}

void TrayController::ShowProfileDisplay() {
    if (display_ == nullptr || state_ == nullptr) return;
    display_->ShowProfile(state_->CurrentProfile(), LanguageIndex());
}

void TrayController::ShowPulledOutBalloon() {
    icon_.ShowPulledOutBalloon();
}

void TrayController::StartClickTimer() {
    // Setting the timer again while it runs restarts its delay, as window and id are the same.
    SetTimer(window_, kTrayClickTimer, kTrayClickDelay, nullptr);
}

void TrayController::StopClickTimer() {
    KillTimer(window_, kTrayClickTimer);
}

void TrayController::ShowMainWindow() {
    if (state_ != nullptr) state_->SetWindowShown(true);
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
}

void TrayController::ShowMenu() {
    const uint8_t profile = state_ != nullptr ? state_->CurrentProfile() : 0;
    TrayMenuOptions options;
    // An unset query counts as off; calling an empty std::function would throw.
    options.automaticProfiles = automaticProfilesOn_ && automaticProfilesOn_();
    options.startWithWindows = startWithWindows_.IsOn();
    ShowTrayMenu(window_, LanguageIndex(), profile, options, trackMenu_);
}

}  // namespace corvane
