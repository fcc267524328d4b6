#include "ui/save/unsaved_profiles.h"

#include "bytes/byte_io.h"
#include "model/profile_image.h"
#include "model/zero_runs.h"

namespace corvane {

void UnsavedProfiles::MarkOnKeyboard(ConfigurationData& data, int profile, const MacroSet& macros) {
    if (!IsKeyboardProfile(profile)) return;
    onKeyboard_[profile] = ImageOfProfile(data, profile, macros);
    onKeyboardRecord_[profile] = PackZeroRuns(ProfileImageBytes(data.profiles[profile]));
    mask_ &= static_cast<uint8_t>(~(1u << profile));
}

bool UnsavedProfiles::OnKeyboardRecord(int profile, ProfileRecord& into) const {
    if (!IsKeyboardProfile(profile) || !onKeyboardRecord_[profile]) return false;
    const std::optional<std::vector<uint8_t>> image =
        UnpackZeroRuns(*onKeyboardRecord_[profile], kProfileImageSize);
    if (!image) return false;
    ByteReader in(*image);
    return ReadProfileImage(in, into);
}

bool UnsavedProfiles::Update(ConfigurationData& data, int profile, const MacroSet& macros) {
    if (!IsKeyboardProfile(profile) || !onKeyboard_[profile]) return false;
    const bool differs = ImageOfProfile(data, profile, macros) != *onKeyboard_[profile];
    const uint8_t bit = static_cast<uint8_t>(1u << profile);
    mask_ = differs ? (mask_ | bit) : (mask_ & static_cast<uint8_t>(~bit));
    return differs;
}

}  // namespace corvane
