// What the main window's screens share: the current profile and tab, whether
// the keyboard and the parts module are present, whether the window is
// shown, the recording state and the GUI state block the keyboard is told,
// the program options, the configuration data and the open popups. Screens
// read and change it through these methods; each keeps everything else to
// itself.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "model/configuration_data.h"
#include "storage/settings_store.h"
#include "ui/frame/popup_mask.h"
#include "ui/frame/screen_event.h"
#include "ui/tray/tray_controller.h"

namespace corvane {

// The GUI state block sent to the keyboard; its first byte tells whether a
// macro is being recorded.
using GuiStateBlock = std::array<uint8_t, 6>;

// The window's pages, numbered as the tab layout holds them.
enum class Tab : uint8_t { kKeys = 0, kMacros = 1, kSupport = 2 };

class WindowState final : public TrayWindowState {
  public:
    explicit WindowState(ConfigurationData& data) : data_(data) {}

    // The profile on show, 0..3.
    uint8_t CurrentProfile() const override { return currentProfile_; }
    void SetCurrentProfile(uint8_t profile);
    // Raised after every change of the current profile (the tray's tooltip names it).
    ScreenEvent<> ProfileChanged;

    Tab CurrentTab() const { return currentTab_; }
    void SetCurrentTab(Tab tab) { currentTab_ = tab; }

    bool KeyboardPresent() const { return !noKeyboard_; }
    void SetKeyboardPresent(bool present) { noKeyboard_ = !present; }
    bool PartsModulePresent() const { return !partsAbsent_; }
    void SetPartsModulePresent(bool present) { partsAbsent_ = !present; }

    // False after the window hid itself to the notification area, and
    // from a start in the notification area until the user opens it.
    bool WindowShown() const { return windowShown_; }
    void SetWindowShown(bool shown) override;
    // Raised each time a hidden window is shown again.
    ScreenEvent<> ShownAgain;

    // 0 while no macro is being recorded.
    uint8_t RecordingState() const { return recordingState_; }
    void SetRecordingState(uint8_t state) { recordingState_ = state; }
    bool Recording() const { return recordingState_ != 0; }

    const GuiStateBlock& GuiState() const { return guiState_; }
    void SetGuiStateFlag(uint8_t flag) { guiState_[0] = flag; }

    // Report rate, profile display and stay-resident options.
    const ProgramOptions& Options() const { return options_; }
    ProgramOptions& Options() { return options_; }
    bool DisplayOptionOn() const override { return options_.displayOption == 1; }
    bool StayResident() const { return options_.stayResident != 0; }

    // True while a write to the keyboard runs on its thread: the window's
    // controls wait for it, as they do for an open popup.
    bool KeyboardBusy() const { return keyboardBusy_; }
    void SetKeyboardBusy(bool busy) { keyboardBusy_ = busy; }

    // The firmware version the last read-back found (major, minor); the
    // keyboard's firmware does not change while it stays plugged in.
    std::array<uint8_t, 2> FirmwareVersion() const { return firmware_; }
    void SetFirmwareVersion(uint8_t major, uint8_t minor) { firmware_ = {major, minor}; }

    ConfigurationData& Data() { return data_; }
    PopupMask& Popups() { return popups_; }
    const PopupMask& Popups() const { return popups_; }

  private:
    ConfigurationData& data_;
    uint8_t currentProfile_ = 0;
    Tab currentTab_ = Tab::kKeys;
    bool noKeyboard_ = false;
    bool partsAbsent_ = true;
    bool windowShown_ = true;
    uint8_t recordingState_ = 0;
    bool keyboardBusy_ = false;
    std::array<uint8_t, 2> firmware_{1, 0};
    GuiStateBlock guiState_{};
    ProgramOptions options_;
    PopupMask popups_;
};

}  // namespace corvane
