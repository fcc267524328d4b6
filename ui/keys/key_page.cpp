/*
 * Connects the key page to its window: it registers the notification routes, hooks the page into
 * the kit's mouse messages and paints, and lays the page out again when the language, layout or
 * keyboard data change. Mouse presses and keyboard activation both end in PressKey, which only
 * changes the click state; the paint that follows draws the result. Records and key table are
 * reached through the frame's state, so the page holds no copy of them.
 */
#include "ui/keys/key_page.h"

#include <windowsx.h>

#include "corvane_kit/paint_manager.h"
#include "model/profile_record.h"
#include "platform/host_services_win32.h"
#include "storage/program_state.h"
#include "ui/keys/key_button_names.h"
#include "ui/keys/kit_controls.h"

namespace corvane {

KeyPage::KeyPage(MainFrame& frame) : frame_(frame), bar_(frame), informationPanel_(frame) {}

// The kit holds plain pointers to this page, so both hooks must go before the page does. Without a
// window-init there are none to remove.
KeyPage::~KeyPage() {
    if (kit_ == nullptr) return;
    kit_->RemovePreMessageFilter(this);
    kit_->RemoveAfterPaint(this);
}

void KeyPage::SetHostServices(HostServices* host) {
    host_ = host;
}

void KeyPage::AddRoutes(NotificationRoutes& routes) {
    AddProfileRoutes(routes);
    AddFunctionRoutes(routes);
    AddSettingsRoutes(routes);
    // A key button activated from the keyboard (Space or Enter on the focused
    // key) acts as a press on the key; the mouse reaches keys through the frame.
    for (int slot = 0; slot < kKeyButtonCount; ++slot) {
        // The slot is captured by value because the loop variable changes; the page itself must
        // outlive the routes.
        routes.Add(L"click", kKeyButtonNames[slot],
                   [this, slot](TNotifyUI&) { PressKey(static_cast<uint8_t>(slot)); });
        routes.Add(L"setfocus", kKeyButtonNames[slot],
                   [this, slot](TNotifyUI&) { FocusKey(static_cast<uint8_t>(slot)); });
    }
    // The lighting switch is hidden and cannot be changed: its state is put back silently.
    routes.Add(L"selectchanged", L"ledlightonoffoption", [](TNotifyUI& msg) {
        if (COptionUI* option = kit::ControlAs<COptionUI>(msg.pSender))
            option->Selected(!option->IsSelected(), false);
    });
}

void KeyPage::OnWindowInit() {
    // A repeated window-init must not register the hooks twice, since the destructor removes each
    // once.
    if (kit_ == nullptr) {
        kit_ = &frame_.Kit();
        kit_->AddPreMessageFilter(this);
        kit_->AddAfterPaint(this);
    }
    bar_.OnWindowInit();
    informationPanel_.OnWindowInit();
    // Called explicitly because LayOutKeyboard looks the buttons up only the first time, and a
    // later init needs fresh pointers.
    LookUpControls();
    LayOutKeyboard();
    macroOptionLook_ = 1;
    CheckFunctionOption(0);
}

void KeyPage::OnLanguageChanged() {
    LayOutKeyboard();
    ShowProfile(frame_.State().CurrentProfile());
}

void KeyPage::OnLayoutChanged() {
    OnLanguageChanged();
}

void KeyPage::OnKeyboardDataRead() {
    WindowState& state = frame_.State();
    LayOutKeyboard();
    const uint8_t profile = state.CurrentProfile();
    bar_.ChooseQuietly(profile);
    if (CControlUI* button = bar_.ProfileButton(profile)) frame_.Kit().SendNotify(button, L"click");
    Repaint();
}

LRESULT KeyPage::MessageHandler(UINT uMsg, WPARAM, LPARAM lParam, bool& handled) {
    if (uMsg != WM_MOUSEMOVE && uMsg != WM_LBUTTONDOWN && uMsg != WM_LBUTTONDBLCLK) return 0;
    const POINT point = kit_->ToLayout(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (uMsg == WM_MOUSEMOVE) {
        OnMouseMove(point);
    } else {
        // The kit takes a double click as a press too.
        handled = OnLeftButtonDown(point);
    }
    return 0;
}

// The reference follows the profile current at the call, so fetch it again after a profile switch.
KeyRecord& KeyPage::RecordOf(uint8_t key) {
    return KeyRecordOf(frame_.State().Data().profiles, frame_.State().CurrentProfile(), key);
}

KeyTable& KeyPage::Table() {
    return frame_.State().Data().keyTable;
}

CControlUI* KeyPage::Find(const wchar_t* name) const {
    return frame_.Kit().FindControl(name);
}

// A host that was set is borrowed, not owned, and must stay alive while the page uses it.
HostServices& KeyPage::Host() {
    return host_ != nullptr ? *host_ : TheHostServices();
}

void KeyPage::Repaint() {
    frame_.Kit().Invalidate();
}

}  // namespace corvane
