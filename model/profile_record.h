// A profile: its name, what each of the 116 keys does, and the keyboard
// settings. The record's little-endian image is also the profile file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/key_record.h"

namespace corvane {

// Report interval codes: the USB report rate.
inline constexpr uint8_t kReportInterval125Hz = 8;
inline constexpr uint8_t kReportInterval250Hz = 4;
inline constexpr uint8_t kReportInterval500Hz = 2;
inline constexpr uint8_t kReportInterval1000Hz = 0;

// Lighting modes.
inline constexpr uint8_t kLightingRipple = 0;
inline constexpr uint8_t kLightingSave = 1;

// The six setting bytes of a profile, as the keyboard keeps them.
struct ProfileSettings {
    uint8_t reportInterval;       // kReportInterval*
    uint8_t ambientLightTimeout;  // seconds: 0, 20 or 60
    uint8_t lightingMode;         // kLighting*
    uint8_t extra[3];             // bytes without a control, carried as the keyboard reports them
};

static_assert(sizeof(ProfileSettings) == 6);

inline constexpr std::size_t kProfileNameUnits = 260;

struct ProfileRecord {
    uint8_t header[10];
    char16_t name[kProfileNameUnits];  // file name the record was last saved under
    KeyRecord keys[kSlotCount];        // slot order
    uint8_t reserved[21588];
    ProfileSettings settings;
};

static_assert(sizeof(ProfileRecord) == 83372);
static_assert(offsetof(ProfileRecord, header) == 0);
static_assert(offsetof(ProfileRecord, name) == 10);
static_assert(offsetof(ProfileRecord, keys) == 530);
static_assert(offsetof(ProfileRecord, reserved) == 61778);
static_assert(offsetof(ProfileRecord, settings) == 83366);
static_assert(offsetof(ProfileRecord, settings) + offsetof(ProfileSettings, reportInterval) == 83366);
static_assert(offsetof(ProfileRecord, settings) + offsetof(ProfileSettings, ambientLightTimeout) == 83367);
static_assert(offsetof(ProfileRecord, settings) + offsetof(ProfileSettings, lightingMode) == 83368);
static_assert(offsetof(ProfileRecord, settings) + offsetof(ProfileSettings, extra) == 83369);

// Records 0..3 are the keyboard's profiles 1..4; 4..9 are only walked by the
// macro rename and delete operations.
inline constexpr int kStoredProfileCount = 10;
inline constexpr int kKeyboardProfileCount = 4;
using ProfileStore = std::array<ProfileRecord, kStoredProfileCount>;

inline bool IsKeyboardProfile(int profile) {
    return profile >= 0 && profile < kKeyboardProfileCount;
}
inline bool IsStoredProfile(int profile) {
    return profile >= 0 && profile < kStoredProfileCount;
}

inline KeyRecord& KeyRecordOf(ProfileStore& store, int profile, int slot) {
    return store[profile].keys[slot];
}
inline ProfileSettings& ProfileSettingsOf(ProfileStore& store, int profile) {
    return store[profile].settings;
}

}  // namespace corvane
