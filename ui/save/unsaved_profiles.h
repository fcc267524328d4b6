// Which profiles the window shows with changes that are not on the keyboard:
// the image of each profile as the keyboard last held it (after a read-back
// or a save), compared with the image of what the window shows now.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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
    // Puts the profile record as the keyboard last held it into `into`;
    // false (and `into` as it was) when it is unknown.
    [[nodiscard]] bool OnKeyboardRecord(int profile, ProfileRecord& into) const;
    // Bit p for profile p.
    uint8_t Mask() const { return mask_; }
    bool Any() const { return mask_ != 0; }

  private:
    std::array<std::optional<KeyboardImage>, kKeyboardProfileCount> onKeyboard_;
    // As runs of zeros: a record is 83 KB, nearly all of it zeros.
    std::array<std::optional<std::vector<uint8_t>>, kKeyboardProfileCount> onKeyboardRecord_;
    uint8_t mask_ = 0;
};

}  // namespace corvane
