// A macro index and block from the keyboard (the first 55 bytes of the input
// are the index, the rest the block) decode into bounded macros that encode
// back within the block limit.
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "model/macro_block_decoder.h"
#include "model/macro_block_encoder.h"
#include "model/macro_index_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace corvane;
    static const KeyTable keys = ShippedKeyTable();
    static MacroSlotRecords slots;
    const std::span<const uint8_t> input(bytes, size);
    const std::span<const uint8_t> indexBytes = input.first(size < kMacroIndexSize ? size : kMacroIndexSize);
    const MacroIndex index = DecodeMacroIndex(indexBytes);
    if (!AnnouncesMacros(index)) return 0;
    std::span<const uint8_t> block = input.subspan(indexBytes.size());
    if (block.size() > BlockReadLength(index)) block = block.first(BlockReadLength(index));

    slots.fill(MacroSlotRecord{});
    DecodeMacroBlock(index, block, slots, keys);
    for (const MacroSlotRecord& slot : slots) {
        FUZZ_CHECK(slot.macro.stepCount <= kMacroPartStepLimit);
        for (int i = 0; i < slot.macro.stepCount; ++i) {
            const MacroStep& step = slot.macro.steps[i];
            if (step.kind == kStepKey)
                FUZZ_CHECK(step.value < static_cast<uint32_t>(kSlotCount) || step.value == kNoSlot);
        }
    }
    const MacroBlock again = BuildMacroBlock(slots, kDeviceMacroSlots, keys);
    FUZZ_CHECK(again.bytes.size() <= kDeviceMacroSlots * (kMacroPartStepLimit + 1) * kMacroBlockEntrySize);
    FUZZ_CHECK(again.index.blockLength == again.bytes.size());
    return 0;
}
