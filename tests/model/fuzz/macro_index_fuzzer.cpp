// Macro indexes from the keyboard give bounded lengths and survive a round
// trip through their byte form.
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "model/macro_index_codec.h"

// The input goes to the decoder at whatever length it has, so empty, cut-off and overlong indexes
// are all tried.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace corvane;
    const MacroIndex index = DecodeMacroIndex(std::span<const uint8_t>(bytes, size));
    FUZZ_CHECK(BlockReadLength(index) <= kMacroBlockLimit);
    // The division is in integers: 65534 / 3 gives 21844 as the largest count allowed.
    for (const MacroIndexEntry& entry : index.entries) FUZZ_CHECK(PartEntryCount(entry) <= 0xFFFE / 3);

    const MacroIndexBytes encoded = EncodeMacroIndex(index);
    const MacroIndex again = DecodeMacroIndex(encoded);
    // Decoded fields are compared, not bytes, because the input need not have the length of the
    // encoded form.
    FUZZ_CHECK(again.slotCount == index.slotCount && again.blockLength == index.blockLength);
    for (int k = 0; k < kDeviceMacroSlots; ++k) {
        FUZZ_CHECK(again.entries[k].inUse == index.entries[k].inUse);
        FUZZ_CHECK(again.entries[k].offset == index.entries[k].offset);
        FUZZ_CHECK(again.entries[k].length == index.entries[k].length);
    }
    return 0;
}
