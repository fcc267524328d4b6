// The keyboard keeps up to ten macros per profile, in device slots 1..10.
// Encoding a profile copies the macros its keys call into slot records;
// reading one back decodes the keyboard's macros into them. Scratch data,
// rewritten by every encode and read.
#pragma once

#include <array>
#include <cstdint>

#include "model/macro_record.h"

namespace corvane {

inline constexpr uint8_t kSlotInUse = 0x20;
inline constexpr uint8_t kSlotFree = 0;
inline constexpr int kDeviceMacroSlots = 10;

struct MacroSlotRecord {
    uint8_t inUse;  // kSlotInUse or kSlotFree
    uint8_t playMode;
    uint16_t repeatCount;
    MacroRecord macro;
};

static_assert(sizeof(MacroSlotRecord) == 4524);

using MacroSlotRecords = std::array<MacroSlotRecord, kDeviceMacroSlots>;

}  // namespace corvane
