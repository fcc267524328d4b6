#include "ui/keys/key_page.h"

#include "corvane_kit/button.h"
#include "corvane_kit/control.h"
#include "ui/frame/window_ids.h"

namespace corvane {
namespace {

COptionUI* AsOption(CControlUI* control) {
    return control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
}

}  // namespace

void KeyPage::AddRoutes(NotificationRoutes& routes) {
    // The lighting switch is hidden and cannot be changed: its state is put back silently.
    routes.Add(L"selectchanged", L"ledlightonoffoption", [](TNotifyUI& msg) {
        if (COptionUI* option = AsOption(msg.pSender)) option->Selected(!option->IsSelected(), false);
    });
}

void KeyPage::ShowProfile(uint8_t profile) {
    WindowState& state = frame_.State();
    if (!state.KeyboardPresent()) return;
    state.SetCurrentProfile(profile);
}

void KeyPage::OnRestoreDefaultTimer() {
    KillTimer(frame_.Window(), kRestoreDefaultTimer);
    if (COptionUI* option = AsOption(frame_.Kit().FindControl(L"restoredefaultoption")))
        option->Selected(false);
}

}  // namespace corvane
