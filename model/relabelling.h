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
#include "model/profile_record.h"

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

// Profile records saved while the German layout still gave keys the codes
// of other positions (the "#" key beside Enter shown on the backslash key's
// slot 50 and sent as usage 0x32, "Z" and "Y" with each other's usages)
// are told by the codes their default, launch and disabled records carry,
// and by an empty slot 114, which nothing wrote then. Such a record is read
// the way the keyboard was told then: slot 50's assignment belongs to the
// "#" key (slot 114), and a key combination names the key whose usage it
// sends. True when the record was such a record and was changed; any other
// record is left as it is.
bool ReadOldGermanLayoutRecord(ProfileRecord& record);

}  // namespace corvane
