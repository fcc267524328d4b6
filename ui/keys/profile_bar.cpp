// The profile bar: showing a profile (its buttons, settings, macros and the
// keyboard's current profile), and its save and default buttons with the
// answers of their confirmations.
#include <functional>
#include <memory>
#include <string>

#include "corvane_kit/list.h"
#include "model/device_library.h"
#include "model/device_settings.h"
#include "model/macro_transfer.h"
#include "model/profile_operations.h"
#include "storage/profile_apply.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "ui/frame/window_ids.h"
#include "ui/keys/key_page.h"
#include "ui/keys/kit_controls.h"
#include "ui/keys/settings_option_names.h"
#include "ui/save/profile_writes.h"
#include "ui/texts/keyboard_write_texts.h"
#include "ui/texts/language_texts.h"
#include "ui/tray/tray_message.h"

namespace corvane {

void KeyPage::AddProfileRoutes(NotificationRoutes& routes) {
    for (int n = 1; n <= kKeyboardProfileCount; ++n) {
        routes.Add(L"click", ProfileBarControls::OptionName(n),
                   [this, n](TNotifyUI&) { ShowProfile(static_cast<uint8_t>(n - 1)); });
        routes.Add(L"click", ProfileBarControls::SaveName(n), [this, n](TNotifyUI&) { AskToSave(n); });
        routes.Add(L"click", ProfileBarControls::DefaultName(n), [this, n](TNotifyUI&) { AskToReset(n); });
    }
    routes.AddForAnySender(L"save_profile_setting", [this](TNotifyUI&) { SaveProfile(); });
    routes.AddForAnySender(L"reset_profile_default", [this](TNotifyUI&) { ResetProfile(); });
}

void KeyPage::ShowProfile(uint8_t profile) {
    WindowState& state = frame_.State();
    if (!state.KeyboardPresent() || !IsKeyboardProfile(profile)) return;
    // A write in progress works on the profile on show: the switch (the
    // keyboard's own, an automatic one, the tray menu's) comes when it ends.
    if (state.KeyboardBusy()) {
        deferredProfile_ = profile;
        return;
    }
    frame_.Macros().StoreWorkingSet();
    for (int key = 0; key < kSlotCount; ++key) SetKeyPicture(static_cast<uint8_t>(key), KeyPicture::kNormal);
    state.SetCurrentProfile(profile);
    ClearSelection();
    bar_.ShowCurrent(profile);
    ShowProfileSettings(profile);
    frame_.Macros().LoadWorkingSet(profile);
    ShowAssignedKeys(profile, true);
    ShowFirmwareVersion();
    ShowUnsavedMarks();
    frame_.ShowLanguageTexts();
    SettingsStore(ProgramFolder()).WriteLastProfile(profile);
    Repaint();
    if (!state.WindowShown())
        PostMessageW(frame_.Window(), kTrayMessageId, kOwnDisplayRequest, kShowProfileDisplay);
    MakeKeyboardProfile(profile);
}

namespace {

// The switch itself has no result: the keyboard's answer to the question
// which profile is active tells whether it arrived.
bool SwitchKeyboardProfile(DeviceLibrary& device, uint8_t profile) {
    device.SetCurrProfileNumber(profile);
    uint8_t active = 0xFF;
    return device.GetCurrProfileNumber(&active) && active == profile;
}

}  // namespace

void KeyPage::MakeKeyboardProfile(uint8_t profile) {
    SendKeyboardProfile(profile, [this, profile] {
        // The link is opened again and the switch sent once more; only a
        // switch that still does not arrive is told.
        LinkFailed.Raise();
        if (!frame_.State().KeyboardPresent()) return;
        SendKeyboardProfile(profile, [this, profile] {
            Host().ShowOwnedNotice(
                WriteTextOf(WriteText::kSwitchNotReached, LanguageIndex(), std::to_wstring(profile + 1))
                    .c_str(),
                kMacroLimitCaption);
        });
    });
}

void KeyPage::SendKeyboardProfile(uint8_t profile, std::function<void()> notReached) {
    DeviceLibrary* device = frame_.Device();
    if (device == nullptr) return;
    // On the writer's thread, as every other talk with the keyboard of the
    // window: the keyboard may be slow to answer, the window is not.
    const auto reached = std::make_shared<bool>(false);
    const bool started =
        !frame_.Writes().TalksOnWindowThread() &&
        frame_.Writes().RunOnWriter(
            WriteText::kWritingTitle,
            [device, profile, reached] { *reached = SwitchKeyboardProfile(*device, profile); },
            [reached, notReached] {
                if (!*reached) notReached();
            });
    // Without the writer's thread (or while the window's thread talks with
    // the keyboard itself) the window switches as it did before it.
    if (!started && !SwitchKeyboardProfile(*device, profile)) notReached();
}

void KeyPage::ShowUnsavedMarks() {
    bar_.ShowUnsavedMarks(frame_.Writes().UnsavedMask());
}

void KeyPage::OnKeyboardIdle() {
    if (!deferredProfile_ || frame_.State().KeyboardBusy()) return;
    const uint8_t profile = *deferredProfile_;
    deferredProfile_.reset();
    ShowProfile(profile);
}

void KeyPage::ShowProfileSettings(uint8_t profile) {
    const ProfileSettings& settings = frame_.State().Data().profiles[profile].settings;
    const int ambient = AmbientLightOptionOf(settings.ambientLightTimeout);
    for (int option = 0; option < 3; ++option)
        SelectQuietly(Find(kAmbientOptions[option]), option == ambient);
    const bool lighting = settings.ambientLightTimeout != 0;
    SelectQuietly(Find(kRippleModeOption), false);
    SelectQuietly(Find(kSaveModeOption), false);
    ApplyLightingLook(lighting);
    if (lighting && settings.lightingMode == kLightingRipple) SelectQuietly(Find(kRippleModeOption), true);
    if (lighting && settings.lightingMode == kLightingSave) SelectQuietly(Find(kSaveModeOption), true);
    const int rate = ReportRateOptionOf(settings.reportInterval);
    for (int option = 0; option < 4; ++option)
        SelectQuietly(Find(kReportRateOptions[option]), option == rate);
}

void KeyPage::ApplyLightingLook(bool enabled) {
    for (const wchar_t* name : {kRippleModeOption, kSaveModeOption}) {
        COptionUI* option = kit::ControlAs<COptionUI>(Find(name));
        if (option == nullptr) continue;
        SetNormalImage(option, enabled ? L"file='CheckBox1.bmp' " : L"file='CheckBox0.bmp' ");
        SetSelectedImage(option, enabled ? L"file='CheckBox3.bmp' " : L"file='CheckBox0.bmp' ");
        option->SetEnabled(enabled);
    }
}

void KeyPage::ShowFirmwareVersion() {
    // As the last read-back found it: a switch of profiles asks the keyboard nothing.
    const auto [major, minor] = frame_.State().FirmwareVersion();
    bar_.ShowFirmwareVersion(FirmwareVersion{major, minor}, LanguageIndex());
}

void KeyPage::AskToSave(int profileButton) {
    // Only the current profile's buttons act; without a keyboard there is nothing to write to.
    if (profileButton - 1 != frame_.State().CurrentProfile() || !frame_.State().KeyboardPresent()) return;
    frame_.OpenConfirmation(PopupKind::SaveProfile, ProfileBarControls::SaveName(profileButton).c_str());
}

void KeyPage::AskToReset(int profileButton) {
    if (profileButton - 1 != frame_.State().CurrentProfile() || !frame_.State().KeyboardPresent()) return;
    frame_.OpenConfirmation(PopupKind::ResetProfile, ProfileBarControls::DefaultName(profileButton).c_str());
}

void KeyPage::SaveProfile() {
    if (!frame_.State().KeyboardPresent()) return;
    frame_.Macros().CheckBeforeSave();
    frame_.Writes().Save(frame_.State().CurrentProfile(), [this](bool) { ShowUnsavedMarks(); });
}

void KeyPage::ResetProfile() {
    const uint8_t profile = frame_.State().CurrentProfile();
    // The page shows the defaults only once the keyboard holds them; a reset
    // that did not reach it was told and leaves the profile as it was.
    frame_.Writes().Reset(profile, [this, profile](bool applied) {
        if (!applied) return;
        ResetKeyPanel();
        ShowProfile(profile);
    });
}

}  // namespace corvane
