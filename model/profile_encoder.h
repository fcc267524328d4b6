// Encoding a profile record into the keyboard's device record.
#pragma once

#include "model/configuration_data.h"

namespace corvane {

inline constexpr int kDeviceMacroKeyLimit = 10;

// Fills device record p from profile record p and p's macro slot records from
// the working macro set; returns the number of macro keys encoded (0..10).
// The encoding ends at the tenth macro key: later keys keep empty entries.
// A profile outside 0..3 encodes nothing.
int EncodeProfile(ConfigurationData& data, int profile);

// The entry of a kind-1 record: 0x10, the modifier usages present (Ctrl,
// Shift, Alt), then the target usage. An entry has room for two modifiers
// besides the target: with all three and a target key, Alt is dropped.
DeviceEntry SingleKeyEntry(const KeyRecord& record);

}  // namespace corvane
