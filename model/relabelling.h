// Relabelling the key table for a keyboard layout: 22 records per layout,
// applied in order, each copying its label into the name of its target slot.
// A key's codes are its position on the board and stay whatever the layout:
// the German board's "Z" above "T" is the US board's "Y" key and reports the
// same usage, so an assignment stays on the key it was made on when the
// layout changes.
#pragma once

#include <array>
#include <cstdint>

#include "model/key_table.h"
#include "model/keyboard_layout.h"

namespace corvane {

struct RelabelRecord {
    char16_t label[kKeyNameUnits];
    uint8_t targetSlot;
};

inline constexpr int kRelabelRecordCount = 22;
using RelabelTable = std::array<RelabelRecord, kRelabelRecordCount>;

// The layout's table; the US and Japanese tables restore the shipped names.
const RelabelTable& RelabelTableOf(LayoutGroup group);

void RelabelForLayout(KeyTable& table, LayoutGroup group);

}  // namespace corvane
