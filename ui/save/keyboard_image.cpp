#include "ui/save/keyboard_image.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>

#include "model/device_record_codec.h"
#include "model/macro_block_encoder.h"
#include "model/macro_index_codec.h"
#include "model/profile_encoder.h"

namespace corvane {

KeyboardImage ImageOfProfile(ConfigurationData& data, int profile, const MacroSet& macros) {
    if (!IsKeyboardProfile(profile)) return {};
    // The encoder reads the working set and writes p's device and slot
    // records: all three are put back below. On the heap: about 160 KB.
    struct Kept {
        MacroSet working;
        DeviceRecord record;
        MacroSlotRecords slots;
    };
    const auto kept = std::make_unique<Kept>();
    kept->working = data.workingMacroSet;
    kept->record = data.deviceRecords[profile];
    kept->slots = data.slotRecords[profile];
    data.workingMacroSet = macros;
    const int usedSlots = EncodeProfile(data, profile);
    const DeviceRecordBytes record = EncodeDeviceRecordBytes(data.deviceRecords[profile]);
    KeyboardImage image(record.begin(), record.end());
    if (usedSlots > 0) {
        const MacroBlock block = BuildMacroBlock(data.slotRecords[profile], usedSlots, data.keyTable);
        const MacroIndexBytes index = EncodeMacroIndex(block.index);
        image.insert(image.end(), block.bytes.begin(), block.bytes.end());
        image.insert(image.end(), index.begin(), index.end());
    }
    for (const KeyRecord& key : data.profiles[profile].keys) {
        if (key.kind != kKindLaunchProgram) continue;
        // Slot, length, then the path's units: no two paths give the same bytes.
        // Bounded by the field: a text that fills it has no terminator.
        const std::u16string_view path(
            key.text, static_cast<size_t>(std::find(std::begin(key.text), std::end(key.text), u'\0') -
                                          std::begin(key.text)));
        image.push_back(key.slot);
        image.push_back(static_cast<uint8_t>(path.size() & 0xFF));
        image.push_back(static_cast<uint8_t>(path.size() >> 8));
        for (char16_t unit : path) {
            image.push_back(static_cast<uint8_t>(unit & 0xFF));
            image.push_back(static_cast<uint8_t>(unit >> 8));
        }
    }
    data.workingMacroSet = kept->working;
    data.deviceRecords[profile] = kept->record;
    data.slotRecords[profile] = kept->slots;
    return image;
}

}  // namespace corvane
