#include "model/profile_decoder.h"

#include "model/key_assignment.h"
#include "model/macro_sets.h"
#include "model/text_field.h"

namespace corvane {
namespace {

void SetSettingsFromDevice(ProfileSettings& settings, const DeviceRecord& device) {
    settings.reportInterval = device.reportInterval;
    settings.ambientLightTimeout = device.ambientLightTimeout;
    for (int i = 0; i < 3; ++i) settings.extra[i] = device.extra[i];
    settings.lightingMode = device.lightingMode;
}

uint8_t ModifierOfUsage(uint8_t usage) {
    if (usage == kUsageLeftCtrl) return kModCtrl;
    if (usage == kUsageLeftShift) return kModShift;
    if (usage == kUsageLeftAlt) return kModAlt;
    return 0;
}

// A slot the keyboard holds no steps for plays nothing: the key does its
// default rather than call whichever stored macro has the slot's number.
void DecodeMacroEntry(ConfigurationData& data, int profile, int slot, const DeviceEntry& entry,
                      KeyRecord& record) {
    const int slotNumber = entry.bytes[1];
    const std::optional<int> macro = TakeOverSlotMacro(data, profile, slotNumber, entry.bytes[2]);
    if (!macro) {
        Assign(record, DefaultKeyFor(data.keyTable, slot));
        return;
    }
    const MacroSlotRecord& device = data.slotRecords[profile][slotNumber - 1];
    Assign(record, MacroCall{static_cast<uint16_t>(*macro), device.playMode, device.repeatCount,
                             std::u16string(TextOf(device.macro.name))});
}

// A device code of no function changes the kind only.
void DecodeMultimediaEntry(const DeviceEntry& entry, const MultimediaKeyTexts& texts, KeyRecord& record) {
    record.kind = kKindMultimedia;
    const int function = MultimediaFunctionOfDeviceCode(entry.bytes[1]);
    if (function < 0) return;
    const bool named = function < kNamedMultimediaFunctions;
    Assign(record, MultimediaFunctionKeyFor(function, named ? std::u16string_view(texts[function]) : u""));
}

// Whether the entry describes an assignment; entries of 0, of unknown kinds
// and macro entries naming no device slot leave the key record as it was.
bool Assigns(const DeviceEntry& entry) {
    switch (entry.bytes[0]) {
        case kEntryMacro:
            return entry.bytes[1] >= 1 && entry.bytes[1] <= kDeviceMacroSlots;
        case kEntrySingleKey:
        case kEntryMultimedia:
        case kEntryLaunch:
        case kEntryDisabled:
            return true;
        default:
            return false;
    }
}

void DecodeEntry(ConfigurationData& data, int profile, int slot, const DeviceEntry& entry,
                 const MultimediaKeyTexts& texts) {
    if (!Assigns(entry)) return;
    KeyRecord& record = data.profiles[profile].keys[slot];
    record.slot = static_cast<uint8_t>(slot);
    switch (entry.bytes[0]) {
        case kEntryMacro:
            DecodeMacroEntry(data, profile, slot, entry, record);
            break;
        case kEntrySingleKey:
            DecodeSingleKeyEntry(entry, data.keyTable, record);
            break;
        case kEntryMultimedia:
            DecodeMultimediaEntry(entry, texts, record);
            break;
        case kEntryLaunch:
            record.kind = kKindLaunchProgram;  // the path is not on the keyboard: the text stays
            break;
        default:
            record.kind = kKindDisabled;
            break;
    }
}

}  // namespace

void DecodeSingleKeyEntry(const DeviceEntry& entry, const KeyTable& keys, KeyRecord& record) {
    uint8_t modifiers = 0;
    int counted = 0;
    for (int i = 1; i < 4; ++i) {
        const uint8_t modifier = ModifierOfUsage(entry.bytes[i]);
        if (modifier == 0) continue;
        modifiers |= modifier;
        ++counted;
    }
    // The target follows the counted modifiers; three of them leave no room.
    const uint8_t target = counted < 3 ? entry.bytes[1 + counted] : 0;
    if (target == 0) {
        Assign(record, ModifiersOnly(modifiers));
        return;
    }
    // A target no slot carries keeps the target key the record had.
    KeyCombination combination = KeyCombinationOf(record);
    const uint8_t targetSlot = SlotOfUsageCode(keys, target);
    if (targetSlot != kNoSlot) combination = CombinationWith(keys, targetSlot, modifiers);
    combination.targetUsage = target;
    combination.modifiers = modifiers;
    Assign(record, combination);
}

void DecodeProfile(ConfigurationData& data, int profile, const MultimediaKeyTexts& texts) {
    if (!IsKeyboardProfile(profile)) return;
    const DeviceRecord& device = data.deviceRecords[profile];
    SetSettingsFromDevice(data.profiles[profile].settings, device);
    const SlotsOfCodes slotOfUsage = SlotsOfUsageCodes(data.keyTable);
    for (int usage = 0; usage < kDeviceUsageCount; ++usage) {
        const uint8_t slot = slotOfUsage[usage];
        if (slot == kNoSlot) continue;
        DecodeEntry(data, profile, slot, device.entries[usage], texts);
    }
}

}  // namespace corvane
