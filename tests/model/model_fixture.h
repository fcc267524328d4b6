// The sane starting point every model test copies: a fresh configuration
// (shipped key table, everything else zero) and helpers that assign keys and
// build macros the way the screens do.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "model/configuration_data.h"

namespace corvane::testing {

// About 2 MB, so always on the heap.
inline std::unique_ptr<ConfigurationData> FreshConfiguration() {
    return std::make_unique<ConfigurationData>();
}

KeyRecord SingleKey(int slot, int targetSlot, uint8_t modifiers, const KeyTable& keys);
KeyRecord ModifiersOnly(int slot, uint8_t modifiers);
KeyRecord MacroKey(int slot, int macro, uint8_t playMode, uint16_t repeatCount, std::u16string_view name);
KeyRecord MultimediaKey(int slot, int function);
KeyRecord SimpleKind(int slot, uint8_t kind, const KeyTable& keys);

MacroStep KeyStep(int slot, uint8_t direction);
MacroStep DelayStep(uint32_t ms);
MacroRecord MakeMacro(std::u16string_view name, const std::vector<MacroStep>& steps);
// A press and release of the slot's key, repeated until count steps.
MacroRecord TypingMacro(std::u16string_view name, int slot, int count);

}  // namespace corvane::testing
