/*
 * Turns macro records into the 3-byte entries the keyboard stores. Each slot's steps first become
 * a separate part, then the repeat entries are added, and last the parts are joined while the
 * index notes where each begins.
 */
#include "model/macro_block_encoder.h"

#include <array>

#include "model/delay_rounding.h"

namespace corvane {
namespace {

void AddEntry(std::vector<uint8_t>& part, uint8_t kind, uint8_t first, uint8_t second) {
    part.push_back(kind);
    part.push_back(first);
    part.push_back(second);
}

void AddEntry16(std::vector<uint8_t>& part, uint8_t kind, uint16_t value) {
    // High byte first: 300 becomes 0x01, 0x2C.
    AddEntry(part, kind, static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
}

uint8_t UsageOfStepKey(uint32_t slot, const KeyTable& keys) {
    // A key outside the table (255) is sent as usage 0, which the block decoder turns back into
    // kNoSlot.
    return slot < static_cast<uint32_t>(kSlotCount) ? static_cast<uint8_t>(keys[slot].usage) : 0;
}

bool EndsWithRepeat(const MacroSlotRecord& slot) {
    return slot.inUse == kSlotInUse && (slot.playMode == kPlayOnce || slot.playMode == kPlayTimes);
}

}  // namespace

std::vector<uint8_t> BuildMacroPart(const MacroRecord& macro, const KeyTable& keys) {
    std::vector<uint8_t> part;
    int count = macro.stepCount;
    // The limit counts steps of the record, not entries written, so skipped mouse steps use it up
    // too.
    if (count > kMacroPartStepLimit) count = kMacroPartStepLimit;
    for (int i = 0; i < count; ++i) {
        const MacroStep& step = macro.steps[i];
        switch (step.kind) {
            case kStepKey:
                AddEntry(part, kBlockKeyStep, UsageOfStepKey(step.value, keys), step.direction);
                break;
            case kStepDelay:
                AddEntry16(part, kBlockDelay, DelayUnits(step.value));
                break;
            case kStepMouseButton:
            case kStepMouseWheel:
                break;
            default:
                return part;
        }
    }
    return part;
}

MacroBlock BuildMacroBlock(const MacroSlotRecords& slots, int usedSlots, const KeyTable& keys) {
    std::array<std::vector<uint8_t>, kDeviceMacroSlots> parts;
    for (int k = 0; k < usedSlots && k < kDeviceMacroSlots; ++k)
        parts[k] = BuildMacroPart(slots[k].macro, keys);
    // The repeat entry must come after the steps, as the decoder drops the last entry of such a
    // part from the step count. An empty part gets none and so stays out of the block.
    for (int k = 0; k < kDeviceMacroSlots; ++k)
        if (EndsWithRepeat(slots[k]) && !parts[k].empty())
            AddEntry16(parts[k], kBlockRepeat, slots[k].repeatCount);

    MacroBlock block;
    for (int k = 0; k < kDeviceMacroSlots; ++k) {
        if (parts[k].empty()) continue;
        // The offset is the block's size before this part is appended. With parts of 9 and 6 bytes
        // in slots 0 and 2, the offsets are 0 and 9, and entry 1 stays zero.
        block.index.entries[k] = {kSlotInUse, static_cast<uint16_t>(block.bytes.size()),
                                  static_cast<uint16_t>(parts[k].size())};
        block.bytes.insert(block.bytes.end(), parts[k].begin(), parts[k].end());
    }
    block.index.blockLength = static_cast<uint16_t>(block.bytes.size());
    return block;
}

}  // namespace corvane
