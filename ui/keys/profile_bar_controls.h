// The profile bar's controls (the four profile buttons with their save and
// default buttons) and the firmware label: this is the only code that
// writes them. The key page and the keyboard link say what to show; the
// looks, texts and places of these controls are decided here alone.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/profile_operations.h"
#include "ui/frame/main_frame.h"
#include "ui/keys/language_positions.h"

class CControlUI;

namespace corvane {

class ProfileBarControls {
  public:
    explicit ProfileBarControls(MainFrame& frame) : frame_(frame) {}

    // The first profile's button is the chosen one until the keyboard
    // tells which it holds; the firmware label is drawn on the dark strip.
    void OnWindowInit();
    // The buttons show profile 0..3 as the one on show: its button chosen
    // (without a notification), its save and default buttons lit on hover.
    void ShowCurrent(uint8_t profile);
    // Only the button of profile 0..3 is chosen, without a notification.
    void ChooseQuietly(uint8_t profile);
    // The profile buttons of the profiles in mask (bit p for profile p) carry
    // the mark of changes that are not on the keyboard.
    void ShowUnsavedMarks(uint8_t mask);
    void ShowFirmwareVersion(FirmwareVersion version, uint8_t language);
    // Puts the bar's buttons where the language's skin has them; the other
    // places of the list are not the bar's and are left alone.
    void PlaceForLanguage(std::span<const LanguagePosition> places);
    // Whether the control called name is one of the bar's.
    static bool Owns(std::wstring_view name);
    // The names of the buttons of profile button 1..4, for the routes of
    // their presses and the popups anchored to them.
    static std::wstring OptionName(int button);
    static std::wstring SaveName(int button);
    static std::wstring DefaultName(int button);

    // The button of profile 0..3, for the notification of its press; null
    // when the layout has none.
    CControlUI* ProfileButton(uint8_t profile) const;

  private:
    CControlUI* Find(std::wstring_view name) const;

    MainFrame& frame_;
};

}  // namespace corvane
