// Device records from the keyboard rebuild a profile without reading or
// writing outside the records and leave only valid kinds behind. The input
// is a device record (968 bytes), then a macro index (55 bytes) and block
// whose macros the record's macro entries take over.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz_check.h"
#include "model/configuration_data.h"
#include "model/device_record_codec.h"
#include "model/macro_block_decoder.h"
#include "model/macro_index_codec.h"
#include "model/profile_decoder.h"
#include "model/relabelling.h"

namespace {

using namespace corvane;

constexpr std::size_t kIndexAt = kDeviceRecordSize;
constexpr std::size_t kBlockAt = kIndexAt + kMacroIndexSize;

std::span<const uint8_t> Part(std::span<const uint8_t> input, std::size_t from, std::size_t length) {
    if (from >= input.size()) return {};
    return input.subspan(from, std::min(length, input.size() - from));
}

ConfigurationData& FreshData(std::span<const uint8_t> input) {
    static auto data = std::make_unique<ConfigurationData>();
    static const KeyTable us = ShippedKeyTable();
    static const KeyTable relabelled = [] {
        KeyTable table = ShippedKeyTable();
        RelabelForLayout(table, kLayoutGerman);
        return table;
    }();
    data->keyTable = !input.empty() && input[0] & 1 ? relabelled : us;
    data->profiles[0] = ProfileRecord{};
    data->storedMacroSets[0].fill(MacroRecord{});
    data->slotRecords[0].fill(MacroSlotRecord{});
    const MacroIndex index = DecodeMacroIndex(Part(input, kIndexAt, kMacroIndexSize));
    if (AnnouncesMacros(index))
        DecodeMacroBlock(index, Part(input, kBlockAt, BlockReadLength(index)), data->slotRecords[0],
                         data->keyTable);
    return *data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const MultimediaKeyTexts texts = EnglishMultimediaKeyTexts();
    // The read buffer is zeroed before the keyboard fills what it has.
    std::array<uint8_t, kProfileReadBufferSize> buffer{};
    std::copy_n(bytes, std::min(size, kDeviceRecordSize), buffer.begin());
    ConfigurationData& data = FreshData(std::span<const uint8_t>(bytes, size));
    FUZZ_CHECK(DecodeDeviceRecordBytes(buffer, data.deviceRecords[0]));
    DecodeProfile(data, 0, texts);

    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyRecord& r = data.profiles[0].keys[slot];
        FUZZ_CHECK(r.kind <= kKindDisabled);
        if (r.kind == kKindDefault) continue;
        FUZZ_CHECK(r.slot == slot);
        if (r.kind == kKindMacro) FUZZ_CHECK(r.first < kMacrosPerSet);
        if (r.kind == kKindMultimedia) FUZZ_CHECK(r.second < kMultimediaFunctionCount);
        if (r.kind == kKindSingleKey) FUZZ_CHECK((r.third & ~0x77) == 0);
    }
    for (const MacroRecord& macro : data.storedMacroSets[0])
        FUZZ_CHECK(macro.stepCount <= kMacroPartStepLimit);
    // The record goes back to the keyboard byte for byte as it came.
    const DeviceRecordBytes again = EncodeDeviceRecordBytes(data.deviceRecords[0]);
    FUZZ_CHECK(std::equal(again.begin(), again.end(), buffer.begin()));
    return 0;
}
