// Decoding the keyboard's macro block into a profile's macro slot records.
#pragma once

#include <span>

#include "model/key_table.h"
#include "model/macro_index.h"
#include "model/macro_slot_record.h"

namespace corvane {

// Takes the parts one after another in slot order (the index's offsets are
// not used), never past the end of block, and decodes the first 100 entries
// of each into its slot's macro: key steps, delay steps, and the repeat entry
// that sets play mode and repeat count. A key step whose usage no key
// carries (0 included) is a key outside the table, kNoSlot. A repeat entry
// right after 100 steps still counts, so a full macro keeps its play mode.
// slots should be cleared before.
void DecodeMacroBlock(const MacroIndex& index, std::span<const uint8_t> block, MacroSlotRecords& slots,
                      const KeyTable& keys);

}  // namespace corvane
