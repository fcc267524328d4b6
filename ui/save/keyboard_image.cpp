#include "ui/save/keyboard_image.h"

#include <memory>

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
    data.workingMacroSet = kept->working;
    data.deviceRecords[profile] = kept->record;
    data.slotRecords[profile] = kept->slots;
    return image;
}

}  // namespace corvane
