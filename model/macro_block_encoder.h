// Building the macro block and its index from a profile's macro slot records.
#pragma once

#include <cstdint>
#include <vector>

#include "model/key_table.h"
#include "model/macro_index.h"
#include "model/macro_slot_record.h"

namespace corvane {

struct MacroBlock {
    std::vector<uint8_t> bytes;  // the used slots' parts one after another in slot order
    MacroIndex index;
};

// One slot's part: key steps (0x84, usage, direction) and delay steps (0x87,
// units) of the first 100 steps; mouse steps add nothing and a step of any
// other kind ends the part.
std::vector<uint8_t> BuildMacroPart(const MacroRecord& macro, const KeyTable& keys);

// Parts of slots 0 .. usedSlots - 1, each in-use slot playing once or N
// times with a non-empty part closed by its repeat entry, and the index.
MacroBlock BuildMacroBlock(const MacroSlotRecords& slots, int usedSlots, const KeyTable& keys);

}  // namespace corvane
