#include "model/macro_transfer.h"

#include <array>
#include <vector>

#include "model/macro_block_decoder.h"
#include "model/macro_index_codec.h"
#include "model/device_record.h"
#include "model/profile_encoder.h"

namespace corvane {

// The division drops the remainder: 511 bytes wait 500 ms, 512 bytes wait 1000 ms and a full block
// of 6144 bytes waits 6500 ms.
uint32_t MacroBlockPauseMs(std::size_t blockLength) {
    return static_cast<uint32_t>((blockLength / 512 + 1) * 500);
}

MacroWriteResult SendMacroBlock(DeviceLibrary& device, KeyboardPauses& pauses, int profile,
                                const MacroBlock& block) {
    const std::size_t length = block.bytes.size();
    if (length == 0) return MacroWriteResult::kWritten;
    if (length > kMacroBlockLimit) return MacroWriteResult::kRefused;
    if (!IsKeyboardProfile(profile)) return MacroWriteResult::kNoProfile;
    const uint8_t p = static_cast<uint8_t>(profile);
    device.WriteMacroBlockData(p, block.bytes.data(), static_cast<uint32_t>(length));
    pauses.SleepMilliseconds(MacroBlockPauseMs(length));
    const MacroIndexBytes index = EncodeMacroIndex(block.index);
    device.WriteMacroIndexData(p, index.data(), static_cast<uint32_t>(index.size()));
    return MacroWriteResult::kWritten;
}

namespace {

// The first device slot in use whose part has no entries.
std::optional<int> EmptyDeviceSlot(const MacroBlock& block, int usedSlots) {
    for (int k = 0; k < usedSlots && k < kDeviceMacroSlots; ++k)
        if (block.index.entries[k].length == 0) return k;
    return std::nullopt;
}

// The key that the encoding gave device slot k: its (k + 1)-th macro key
// among the keys it encodes.
int KeyOfDeviceSlot(const ConfigurationData& data, int profile, int deviceSlot) {
    // Counts macro keys with the same slot order and the same skip conditions as EncodeProfile.
    // The two must change together, or the wrong key is named. With macro keys in slots 4, 9 and
    // 20, device slot 1 belongs to key slot 9.
    int macroKeys = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyRecord& key = data.profiles[profile].keys[slot];
        if (key.slot != slot || data.keyTable[slot].usage >= kDeviceUsageCount || key.kind != kKindMacro)
            continue;
        // Compares the count before raising it, as device slots are numbered from 0 here.
        if (macroKeys++ == deviceSlot) return slot;
    }
    return kNoSlot;
}

}  // namespace

std::optional<int> KeyWithEmptyMacro(ConfigurationData& data, int profile) {
    if (!IsKeyboardProfile(profile)) return std::nullopt;
    const int usedSlots = EncodeProfile(data, profile);
    const MacroBlock block = BuildMacroBlock(data.slotRecords[profile], usedSlots, data.keyTable);
    const std::optional<int> empty = EmptyDeviceSlot(block, usedSlots);
    if (!empty) return std::nullopt;
    return KeyOfDeviceSlot(data, profile, *empty);
}

MacroWriteResult WriteMacrosOfProfile(DeviceLibrary& device, KeyboardPauses& pauses, ConfigurationData& data,
                                      int profile) {
    if (!IsKeyboardProfile(profile)) return MacroWriteResult::kNoProfile;
    const int usedSlots = EncodeProfile(data, profile);
    if (usedSlots == 0) return MacroWriteResult::kWritten;
    const MacroBlock block = BuildMacroBlock(data.slotRecords[profile], usedSlots, data.keyTable);
    if (EmptyDeviceSlot(block, usedSlots)) return MacroWriteResult::kEmptyMacro;
    return SendMacroBlock(device, pauses, profile, block);
}

bool ReadMacrosOfProfile(DeviceLibrary& device, ConfigurationData& data, int profile) {
    if (!IsKeyboardProfile(profile)) return false;
    MacroSlotRecords& slots = data.slotRecords[profile];
    // Cleared before the first request, so a failed index read or an index without macros leaves
    // no steps from an earlier encode or read.
    slots.fill(MacroSlotRecord{});
    const uint8_t p = static_cast<uint8_t>(profile);
    std::array<uint8_t, kMacroIndexReadBufferSize> indexBytes{};
    if (!device.GetMacroIndexData(p, indexBytes.data(), static_cast<uint32_t>(indexBytes.size())))
        return false;
    const MacroIndex index = DecodeMacroIndex(indexBytes);
    // A keyboard without macros counts as a successful read with empty slot records.
    if (!AnnouncesMacros(index)) return true;

    const uint32_t readLength = BlockReadLength(index);
    std::vector<uint8_t> block(kMacroBlockLimit, 0);
    if (!device.GetMacroBlockData(p, block.data(), readLength)) {
        slots.fill(MacroSlotRecord{});
        return false;
    }
    DecodeMacroBlock(index, std::span<const uint8_t>(block.data(), readLength), slots, data.keyTable);
    return true;
}

}  // namespace corvane
