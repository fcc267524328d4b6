// All configuration data of the running program in one place: the key table,
// the profile store, the stored and working macro sets, the device macro slot
// records and the device records. The operations take a reference, so tests
// use their own instance; the program uses the one process-wide instance.
#pragma once

#include <array>

#include "model/device_record.h"
#include "model/key_table.h"
#include "model/macro_record.h"
#include "model/macro_slot_record.h"
#include "model/profile_record.h"

namespace corvane {

struct ConfigurationData {
    KeyTable keyTable = ShippedKeyTable();
    ProfileStore profiles{};
    StoredMacroSets storedMacroSets{};
    // The set the macro page edits: a copy of the current profile's stored set.
    MacroSet workingMacroSet{};
    std::array<MacroSlotRecords, kKeyboardProfileCount> slotRecords{};
    DeviceRecords deviceRecords{};
};

// The process-wide instance, alive for the whole run (about 2 MB, so never on
// a stack).
ConfigurationData& Configuration();

}  // namespace corvane
