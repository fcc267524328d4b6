// Encoding a profile record into the keyboard's device record.
#pragma once

#include <vector>

#include "model/configuration_data.h"

namespace corvane {

inline constexpr int kDeviceMacroKeyLimit = 10;

// Fills device record p from profile record p and p's macro slot records from
// the working macro set; returns the number of macro keys encoded (0..10).
// The keyboard has ten macro slots: a macro key past the tenth gets an empty
// entry, every other key is encoded whatever comes before it. A profile
// outside 0..3 encodes nothing.
int EncodeProfile(ConfigurationData& data, int profile);

// The keys of profile p that call a macro and that the encoding gives an
// entry (own slot byte, a usage the keyboard has), in slot order.
std::vector<int> EncodedMacroKeys(const ConfigurationData& data, int profile);

// The macro keys past the tenth: they reach the keyboard without a macro.
std::vector<int> MacroKeysPastLimit(const ConfigurationData& data, int profile);

// Whether key slot of profile p may be given a macro: it calls one already,
// or fewer than ten keys do.
bool MayCallMacro(const ConfigurationData& data, int profile, int slot);

// The entry of a kind-1 record: 0x10, the modifier usages present (Ctrl,
// Shift, Alt), then the target usage. An entry has room for two modifiers
// besides the target: with all three and a target key, Alt is dropped.
DeviceEntry SingleKeyEntry(const KeyRecord& record);

}  // namespace corvane
