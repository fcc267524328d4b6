#include "ui/keys/key_page.h"

#include <string>

#include "corvane_kit/button.h"
#include "corvane_kit/control.h"
#include "model/device_library.h"
#include "model/profile_record.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "ui/frame/window_ids.h"
#include "ui/tray/tray_message.h"

namespace corvane {
namespace {

COptionUI* AsOption(CControlUI* control) {
    return control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
}

// kprofile1option ... kprofile4option.
std::wstring ProfileOptionName(uint8_t profile) {
    return L"kprofile" + std::to_wstring(profile + 1) + L"option";
}

}  // namespace

void KeyPage::AddRoutes(NotificationRoutes& routes) {
    for (uint8_t profile = 0; profile < kKeyboardProfileCount; ++profile) {
        routes.Add(L"click", ProfileOptionName(profile),
                   [this, profile](TNotifyUI&) { ShowProfile(profile); });
    }
    // The lighting switch is hidden and cannot be changed: its state is put back silently.
    routes.Add(L"selectchanged", L"ledlightonoffoption", [](TNotifyUI& msg) {
        if (COptionUI* option = AsOption(msg.pSender)) option->Selected(!option->IsSelected(), false);
    });
}

void KeyPage::ShowProfile(uint8_t profile) {
    WindowState& state = frame_.State();
    if (!state.KeyboardPresent() || profile >= kKeyboardProfileCount) return;
    state.SetCurrentProfile(profile);
    if (COptionUI* option = AsOption(frame_.Kit().FindControl(ProfileOptionName(profile)))) {
        option->Selected(true, false);
    }
    if (DeviceLibrary* device = frame_.Device()) device->SetCurrProfileNumber(profile);
    SettingsStore(ProgramFolder()).WriteLastProfile(profile);
    InvalidateRect(frame_.Window(), nullptr, FALSE);
    // Closed to the tray: the profile display tells which profile is on.
    if (!state.WindowShown())
        SendMessageW(frame_.Window(), kTrayMessageId, kOwnDisplayRequest, kShowProfileDisplay);
}

void KeyPage::OnKeyboardDataRead() {
    const uint8_t profile = frame_.State().CurrentProfile();
    CControlUI* button = frame_.Kit().FindControl(ProfileOptionName(profile));
    if (COptionUI* option = AsOption(button)) option->Selected(true, false);
    if (button != nullptr) frame_.Kit().SendNotify(button, L"click");
}

void KeyPage::OnRestoreDefaultTimer() {
    KillTimer(frame_.Window(), kRestoreDefaultTimer);
    if (COptionUI* option = AsOption(frame_.Kit().FindControl(L"restoredefaultoption")))
        option->Selected(false);
}

}  // namespace corvane
