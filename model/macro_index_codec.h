// The macro index as bytes, high byte first.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/macro_index.h"

namespace corvane {

using MacroIndexBytes = std::array<uint8_t, kMacroIndexSize>;

MacroIndexBytes EncodeMacroIndex(const MacroIndex& index);

// Reads what is there of the 55 bytes; missing bytes count as zero, so a
// short buffer gives an index with fewer or no entries rather than garbage.
MacroIndex DecodeMacroIndex(std::span<const uint8_t> bytes);

// An index whose first byte is outside 1..10 announces no macros.
inline bool AnnouncesMacros(const MacroIndex& index) {
    return index.slotCount >= 1 && index.slotCount <= kDeviceMacroSlots;
}

// Entries of the slot's part: its length / 3; a length of 0xFFFF means none.
int PartEntryCount(const MacroIndexEntry& entry);

// How much of the block to read: the announced length, at most 6144.
uint32_t BlockReadLength(const MacroIndex& index);

}  // namespace corvane
