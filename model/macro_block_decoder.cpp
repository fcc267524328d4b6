#include "model/macro_block_decoder.h"

#include "model/delay_rounding.h"
#include "model/macro_index_codec.h"

namespace corvane {
namespace {

// The first slot whose usage has the entry's low byte. A usage of no key is
// a key outside the table; so is 0, which is what a step of such a key was
// sent as, and which only the table's empty slots carry.
uint32_t SlotOfUsageByte(uint8_t usage, const SlotsOfCodes& slotOfUsageByte) {
    return usage == 0 ? kNoSlot : slotOfUsageByte[usage];
}

void DecodeRepeat(uint16_t count, MacroSlotRecord& slot) {
    slot.repeatCount = count;
    if (count > 1) slot.playMode = kPlayTimes;
    if (count == 1) slot.playMode = kPlayOnce;
}

void DecodeEntry(const uint8_t* entry, MacroSlotRecord& slot, MacroStep& step,
                 const SlotsOfCodes& slotOfUsageByte) {
    const uint16_t value = static_cast<uint16_t>(entry[1] << 8 | entry[2]);
    switch (entry[0]) {
        case kBlockKeyStep:
            step.kind = kStepKey;
            step.value = SlotOfUsageByte(entry[1], slotOfUsageByte);
            step.direction = entry[2];
            break;
        case kBlockDelay:
            step.kind = kStepDelay;
            step.value = DelayMilliseconds(value);
            break;
        case kBlockRepeat:
            DecodeRepeat(value, slot);
            break;
        default:
            break;
    }
}

// A part holds at most 100 step entries and then the repeat entry.
bool TakesEntry(int position, const uint8_t* entry) {
    return position < kMacroPartStepLimit || (position == kMacroPartStepLimit && entry[0] == kBlockRepeat);
}

void DecodePart(std::span<const uint8_t> part, MacroSlotRecord& slot, const SlotsOfCodes& slotOfUsageByte) {
    int decoded = 0;
    for (;; ++decoded) {
        const std::size_t at = static_cast<std::size_t>(decoded) * kMacroBlockEntrySize;
        if (at + kMacroBlockEntrySize > part.size() || !TakesEntry(decoded, part.data() + at)) break;
        DecodeEntry(part.data() + at, slot, slot.macro.steps[decoded], slotOfUsageByte);
    }
    // The repeat entry is expected last and is not a step.
    if (decoded != 0 && (slot.playMode == kPlayOnce || slot.playMode == kPlayTimes)) --decoded;
    if (decoded > kMacroPartStepLimit) decoded = kMacroPartStepLimit;
    slot.macro.stepCount = static_cast<uint16_t>(decoded);
}

}  // namespace

void DecodeMacroBlock(const MacroIndex& index, std::span<const uint8_t> block, MacroSlotRecords& slots,
                      const KeyTable& keys) {
    const int slotCount = index.slotCount < kDeviceMacroSlots ? index.slotCount : kDeviceMacroSlots;
    const SlotsOfCodes slotOfUsageByte = SlotsOfUsageCodes(keys, true);
    std::size_t cursor = 0;
    for (int k = 0; k < slotCount; ++k) {
        const std::size_t length =
            static_cast<std::size_t>(PartEntryCount(index.entries[k])) * kMacroBlockEntrySize;
        const std::size_t start = cursor < block.size() ? cursor : block.size();
        const std::size_t available = block.size() - start;
        slots[k].inUse = index.entries[k].inUse;
        DecodePart(block.subspan(start, length < available ? length : available), slots[k], slotOfUsageByte);
        cursor += length;
    }
}

}  // namespace corvane
