#include "ui/save/unsaved_profiles.h"

namespace corvane {

void UnsavedProfiles::MarkOnKeyboard(ConfigurationData& data, int profile, const MacroSet& macros) {
    if (!IsKeyboardProfile(profile)) return;
    onKeyboard_[profile] = ImageOfProfile(data, profile, macros);
    onKeyboardRecord_[profile] = std::make_unique<ProfileRecord>(data.profiles[profile]);
    mask_ &= static_cast<uint8_t>(~(1u << profile));
}

bool UnsavedProfiles::Update(ConfigurationData& data, int profile, const MacroSet& macros) {
    if (!IsKeyboardProfile(profile) || !onKeyboard_[profile]) return false;
    const bool differs = ImageOfProfile(data, profile, macros) != *onKeyboard_[profile];
    const uint8_t bit = static_cast<uint8_t>(1u << profile);
    mask_ = differs ? (mask_ | bit) : (mask_ & static_cast<uint8_t>(~bit));
    return differs;
}

}  // namespace corvane
