// Moving macros between the working set, the stored sets of the profiles and
// the device macro slot records.
#pragma once

#include <cstdint>
#include <optional>

#include "model/configuration_data.h"

namespace corvane {

// Marks slot record j of profile p in use and copies macro m of the working
// set into it, with the key's play mode and repeat count.
void FillSlotRecord(ConfigurationData& data, int profile, int slot, int macro, uint16_t repeatCount,
                    uint8_t playMode);

// Makes the macro of device slot m (1..10) a member of profile p's stored set
// and returns its macro number. repeatStyle is the key entry's: 3 and 2 set
// play modes 4 and 3. A macro equal step for step to a stored one is that one
// (so a macro several keys call is stored once, under its stored name);
// otherwise it takes the first free place, named "macroNN" after its slot.
// With no free place the result is m - 1. A slot without steps holds no
// macro (the keyboard keeps only key and delay steps, so a macro of mouse
// steps arrives empty): nullopt, and the key calls nothing.
std::optional<int> TakeOverSlotMacro(ConfigurationData& data, int profile, int slotNumber,
                                     uint8_t repeatStyle);

void ClearStoredMacroSets(ConfigurationData& data);

// The working set is a copy of the current profile's stored set: loaded when a
// profile is shown or read back, stored back when another one is shown.
void LoadWorkingMacroSet(ConfigurationData& data, int profile);
void StoreWorkingMacroSet(ConfigurationData& data, int profile);

}  // namespace corvane
