// Which profiles the window shows with changes that are not on the keyboard:
// the image of each profile as the keyboard last held it (after a read-back
// or a save), compared with the image of what the window shows now.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/configuration_data.h"
#include "ui/save/keyboard_image.h"

namespace corvane {

class UnsavedProfiles {
  public:
    // The keyboard holds profile p as data and macros show it now.
    void MarkOnKeyboard(ConfigurationData& data, int profile, const MacroSet& macros);
    // Compares what the window shows of p with the keyboard's; true when they differ.
    bool Update(ConfigurationData& data, int profile, const MacroSet& macros);

    bool Has(int profile) const { return (mask_ & (1u << profile)) != 0; }
    // The profile record as the keyboard last held it; null when unknown.
    const ProfileRecord* OnKeyboardRecord(int profile) const {
        return IsKeyboardProfile(profile) ? onKeyboardRecord_[profile].get() : nullptr;
    }
    // Bit p for profile p.
    uint8_t Mask() const { return mask_; }
    bool Any() const { return mask_ != 0; }

  private:
    std::array<std::optional<KeyboardImage>, kKeyboardProfileCount> onKeyboard_;
    std::array<std::unique_ptr<ProfileRecord>, kKeyboardProfileCount> onKeyboardRecord_;
    uint8_t mask_ = 0;
};

}  // namespace corvane
