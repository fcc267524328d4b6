// Relabelling the key table for a keyboard layout: 23 records per layout,
// applied in order. Each copies its label into the name of its target slot;
// for slots 50, 43 and 75, whose keys carry other codes in the German layout,
// it also copies the usage and the virtual-key code.
#pragma once

#include <array>
#include <cstdint>

#include "model/key_table.h"
#include "model/keyboard_layout.h"

namespace corvane {

struct RelabelRecord {
    char16_t label[kKeyNameUnits];
    uint16_t usage;
    uint8_t virtualKey;
    uint8_t targetSlot;
};

inline constexpr int kRelabelRecordCount = 23;
using RelabelTable = std::array<RelabelRecord, kRelabelRecordCount>;

// The layout's table; the US and Japanese tables restore the shipped names
// and codes.
const RelabelTable& RelabelTableOf(LayoutGroup group);

void RelabelForLayout(KeyTable& table, LayoutGroup group);

}  // namespace corvane
