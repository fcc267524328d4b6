// The keyboard's macro index (55 bytes, sent with WriteMacroIndexData, read
// with GetMacroIndexData) and the limits of the macro block it describes.
// Two-byte numbers in both are high byte first, so the index is kept here in
// decoded form; macro_index_codec.h turns it into bytes and back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/macro_slot_record.h"

namespace corvane {

inline constexpr std::size_t kMacroIndexSize = 55;
// GetMacroIndexData is given a buffer this large.
inline constexpr std::size_t kMacroIndexReadBufferSize = 1024;
inline constexpr std::size_t kMacroBlockLimit = 6144;  // bytes per profile
inline constexpr std::size_t kMacroBlockEntrySize = 3;
inline constexpr int kMacroPartStepLimit = 100;  // step entries per part, plus the repeat entry

// Byte offsets of the index.
inline constexpr std::size_t kIndexSlotCountOffset = 0;
inline constexpr std::size_t kIndexLengthOffset = 2;
inline constexpr std::size_t kIndexBlockLengthOffset = 3;
inline constexpr std::size_t kIndexEntriesOffset = 5;
inline constexpr std::size_t kIndexEntrySize = 5;
static_assert(kIndexEntriesOffset + kDeviceMacroSlots * kIndexEntrySize == kMacroIndexSize);

// First bytes of the block's 3-byte entries.
inline constexpr uint8_t kBlockKeyStep = 0x84;
inline constexpr uint8_t kBlockRepeat = 0x86;  // repeat count; last entry of a part
inline constexpr uint8_t kBlockDelay = 0x87;   // delay in units of 50 ms

struct MacroIndexEntry {
    uint8_t inUse;  // kSlotInUse or 0; an unused slot or an empty part has an all-zero entry
    uint16_t offset;
    uint16_t length;  // bytes
};

struct MacroIndex {
    uint8_t slotCount = kDeviceMacroSlots;
    uint8_t indexLength = kMacroIndexSize;
    uint16_t blockLength = 0;
    std::array<MacroIndexEntry, kDeviceMacroSlots> entries{};
};

}  // namespace corvane
