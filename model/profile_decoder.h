// Rebuilding a profile record from the keyboard's device record.
#pragma once

#include "model/configuration_data.h"
#include "model/multimedia_functions.h"

namespace corvane {

// Settings from device record p's bytes 1..6, then the key record of each
// usage's first slot from its entry. Macro entries take their macro over from
// p's slot records (read those first); a macro entry whose slot holds no
// steps gives the key its default. Entries of 0 or of unknown kinds leave
// the key record as it was.
void DecodeProfile(ConfigurationData& data, int profile, const MultimediaKeyTexts& texts);

// The key record a single-key entry describes (kind, values; slot and text
// untouched). A target usage of 0 means modifiers only.
void DecodeSingleKeyEntry(const DeviceEntry& entry, const KeyTable& keys, KeyRecord& record);

}  // namespace corvane
