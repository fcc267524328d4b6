#include "model/profile_encoder.h"

#include "model/key_assignment.h"
#include "model/macro_sets.h"
#include "model/multimedia_functions.h"

namespace corvane {
namespace {

// Play modes other than toggle and while-held are sent as counted.
uint8_t RepeatStyleOf(uint8_t playMode) {
    if (playMode == kPlayToggle) return kRepeatStyleToggle;
    if (playMode == kPlayWhileHeld) return kRepeatStyleWhileHeld;
    return kRepeatStyleCounted;
}

void SetSettingBytes(DeviceRecord& device, const ProfileSettings& settings) {
    device.reportInterval = settings.reportInterval;
    device.ambientLightTimeout = settings.ambientLightTimeout;
    for (int i = 0; i < 3; ++i) device.extra[i] = settings.extra[i];
    device.lightingMode = settings.lightingMode;
}

// usedSlots is the 0-based index of the slot record to fill, while the entry names slots from 1:
// the first macro key fills record 0 and sends 1.
DeviceEntry MacroEntry(ConfigurationData& data, int profile, int usedSlots, const KeyRecord& record) {
    const MacroCall call = MacroCallOf(record);
    // FillSlotRecord ignores a macro number outside the set and would leave the slot empty, so
    // such a number falls back to macro 0.
    const int macro = call.macro < kMacrosPerSet ? call.macro : 0;
    const uint8_t playMode = static_cast<uint8_t>(call.playMode);
    FillSlotRecord(data, profile, usedSlots, macro, call.repeatCount, playMode);
    return {{kEntryMacro, static_cast<uint8_t>(usedSlots + 1), RepeatStyleOf(playMode), 0}};
}

DeviceEntry MultimediaEntry(const KeyRecord& record, uint8_t slot) {
    const int function = MultimediaFunctionKeyOf(record).function;
    // An entry of zeros assigns nothing, and DecodeProfile leaves the key as it was.
    if (function >= kMultimediaFunctionCount) return {};
    return {
        {kEntryMultimedia, kMultimediaFunctions[function].deviceCode, slot, static_cast<uint8_t>(function)}};
}

}  // namespace

DeviceEntry SingleKeyEntry(const KeyRecord& record) {
    const KeyCombination combination = KeyCombinationOf(record);
    const uint16_t modifiers = combination.modifiers;
    const bool allThree = (modifiers & kModCtrl) && (modifiers & kModShift) && (modifiers & kModAlt);
    DeviceEntry entry{{kEntrySingleKey, 0, 0, 0}};
    // Marks the next free byte. Ctrl and Shift with a target fill bytes 1 and 2 and put the target
    // in byte 3.
    int at = 1;
    if (modifiers & kModCtrl) entry.bytes[at++] = kUsageLeftCtrl;
    if (modifiers & kModShift) entry.bytes[at++] = kUsageLeftShift;
    if ((modifiers & kModAlt) && !(allThree && combination.HasTargetKey())) entry.bytes[at++] = kUsageLeftAlt;
    // Three modifiers without a target bring the position to 4, past the end of the entry.
    if (at < 4) entry.bytes[at] = combination.TargetUsageByte();
    return entry;
}

int EncodeProfile(ConfigurationData& data, int profile) {
    if (!IsKeyboardProfile(profile)) return 0;
    const ProfileRecord& record = data.profiles[profile];
    DeviceRecord& device = data.deviceRecords[profile];
    device = DeviceRecord{};
    SetSettingBytes(device, record.settings);
    data.slotRecords[profile].fill(MacroSlotRecord{});

    int usedSlots = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyRecord& key = record.keys[slot];
        const uint16_t usage = data.keyTable[slot].usage;
        if (key.slot != slot || usage >= kDeviceUsageCount) continue;
        DeviceEntry& entry = device.entries[usage];
        switch (key.kind) {
            case kKindMacro:
                if (usedSlots < kDeviceMacroKeyLimit) entry = MacroEntry(data, profile, usedSlots++, key);
                break;
            case kKindSingleKey:
                entry = SingleKeyEntry(key);
                break;
            case kKindMultimedia:
                entry = MultimediaEntry(key, static_cast<uint8_t>(slot));
                break;
            case kKindDisabled:
                entry = {{kEntryDisabled, 0, 0, 0}};
                break;
            case kKindLaunchProgram:
                entry = {{kEntryLaunch, static_cast<uint8_t>(usage), static_cast<uint8_t>(slot), 0}};
                break;
            default:
                break;
        }
    }
    return usedSlots;
}

std::vector<int> EncodedMacroKeys(const ConfigurationData& data, int profile) {
    std::vector<int> keys;
    if (!IsKeyboardProfile(profile)) return keys;
    const ProfileRecord& record = data.profiles[profile];
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyRecord& key = record.keys[slot];
        if (key.slot == slot && key.kind == kKindMacro && data.keyTable[slot].usage < kDeviceUsageCount)
            keys.push_back(slot);
    }
    return keys;
}

std::vector<int> MacroKeysPastLimit(const ConfigurationData& data, int profile) {
    std::vector<int> keys = EncodedMacroKeys(data, profile);
    if (keys.size() <= kDeviceMacroKeyLimit) return {};
    keys.erase(keys.begin(), keys.begin() + kDeviceMacroKeyLimit);
    return keys;
}

bool MayCallMacro(const ConfigurationData& data, int profile, int slot) {
    const std::vector<int> keys = EncodedMacroKeys(data, profile);
    for (int key : keys)
        if (key == slot) return true;
    return keys.size() < kDeviceMacroKeyLimit;
}

}  // namespace corvane
