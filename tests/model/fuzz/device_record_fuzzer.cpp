// Device records from the keyboard rebuild a profile without reading or
// writing outside the records and leave only valid kinds behind.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "fuzz_check.h"
#include "model/configuration_data.h"
#include "model/device_record_codec.h"
#include "model/profile_decoder.h"
#include "model/relabelling.h"

namespace {

using namespace corvane;

ConfigurationData& FreshData(bool german) {
    static auto data = std::make_unique<ConfigurationData>();
    static const KeyTable us = ShippedKeyTable();
    static const KeyTable relabelled = [] {
        KeyTable table = ShippedKeyTable();
        RelabelForLayout(table, kLayoutGerman);
        return table;
    }();
    data->keyTable = german ? relabelled : us;
    data->profiles[0] = ProfileRecord{};
    data->storedMacroSets[0].fill(MacroRecord{});
    // Slot records as a macro read leaves them: some with steps, some empty.
    data->slotRecords[0].fill(MacroSlotRecord{});
    for (int k = 0; k < kDeviceMacroSlots; k += 2) {
        data->slotRecords[0][k].macro.stepCount = static_cast<uint16_t>(k % 4 + 1);
        data->slotRecords[0][k].macro.steps[0].kind = kStepKey;
    }
    return *data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const MultimediaKeyTexts texts = EnglishMultimediaKeyTexts();
    // The read buffer is zeroed before the keyboard fills what it has.
    std::array<uint8_t, kProfileReadBufferSize> buffer{};
    std::copy_n(bytes, std::min(size, buffer.size()), buffer.begin());
    ConfigurationData& data = FreshData(size > 0 && bytes[0] & 1);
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
    FUZZ_CHECK(EncodeDeviceRecordBytes(data.deviceRecords[0]) == [&] {
        DeviceRecordBytes expected{};
        std::copy_n(buffer.begin(), expected.size(), expected.begin());
        return expected;
    }());
    return 0;
}
