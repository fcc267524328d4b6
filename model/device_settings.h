// A profile's device settings as the key page's options show them, and the
// forcing of values the keyboard reported out of range.
#pragma once

#include <cstdint>

#include "model/profile_record.h"

namespace corvane {

// Positions of the report-rate options: 0 usbrate125option, 1
// usbrate250option, 2 usbrate500option, 3 usbrate1000option.
int ReportRateOptionOf(uint8_t reportInterval);
uint8_t ReportIntervalOfOption(int option);

// Positions of the ambient light options: 0 ambient_light_no_option, 1
// ambient_light_20s_option, 2 ambient_light_60s_option.
int AmbientLightOptionOf(uint8_t timeoutSeconds);
uint8_t AmbientLightTimeoutOfOption(int option);

// The lighting options are offered only while the ambient light times out.
inline bool LightingModeOffered(const ProfileSettings& settings) {
    return settings.ambientLightTimeout != 0;
}

// After a read from the keyboard: a report interval other than 2, 4 or 8
// becomes 0 (1000 Hz), a timeout other than 20 or 60 becomes 0, a lighting
// mode other than 0 becomes 1.
void ForceSettingsIntoRange(ProfileSettings& settings);

// What a profile reset to its defaults carries.
ProfileSettings DefaultSettings();

}  // namespace corvane
